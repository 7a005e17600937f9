#include "textmodel/CodeMaxTree.h"

#include <algorithm>

namespace vorn {

void TCodeMaxTree::Build(const uint8_t* codes, size_t count) {
  fCount = count;
  fTree.assign(2 * count, 0);
  std::copy(codes, codes + count, fTree.begin() + static_cast<ptrdiff_t>(count));
  for (size_t i = count; i-- > 1;) fTree[i] = std::max(fTree[2 * i], fTree[2 * i + 1]);
}

TCodeMaxTree::TWalk::TWalk(const TCodeMaxTree& tree, size_t first, size_t last)
    : fTree(tree) {
  fQueue.reserve(64);
  // Start from the nodes that cover the range exactly: walking down from the
  // root would first expand every node the range's ends cut through.
  int level = 0;
  for (size_t l = first + tree.fCount, r = std::min(last, tree.fCount) + tree.fCount; l < r;
       l >>= 1, r >>= 1, ++level) {
    if (l & 1) Cover(l++, level);
    if (r & 1) Cover(--r, level);
  }
  std::make_heap(fQueue.begin(), fQueue.end(), Later);
}

void TCodeMaxTree::TWalk::Cover(size_t node, int level) {
  fQueue.push_back({fTree.fTree[node], (node << level) - fTree.fCount, node, size_t{1} << level});
}

void TCodeMaxTree::TWalk::Push(size_t node, size_t first, size_t span) {
  fQueue.push_back({fTree.fTree[node], first, node, span});
  std::push_heap(fQueue.begin(), fQueue.end(), Later);
}

void TCodeMaxTree::TWalk::Settle() {
  while (!fQueue.empty() && fQueue.front().node < fTree.fCount) {
    std::pop_heap(fQueue.begin(), fQueue.end(), Later);
    const TNode n = fQueue.back();
    fQueue.pop_back();
    const size_t half = n.span / 2;
    Push(2 * n.node, n.first, half);
    Push(2 * n.node + 1, n.first + half, half);
  }
}

// A node's code is the largest below it, so the top's code is right before the
// walk reaches a leaf: a walk that is only looked at never goes down.
size_t TCodeMaxTree::TWalk::Pop() {
  Settle();
  std::pop_heap(fQueue.begin(), fQueue.end(), Later);
  const size_t position = fQueue.back().first;
  fQueue.pop_back();
  return position;
}

}  // namespace vorn
