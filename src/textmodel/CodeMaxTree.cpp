#include "textmodel/CodeMaxTree.h"

#include <algorithm>
#include <bit>

namespace vorn {

void TCodeMaxTree::Build(const uint8_t* codes, size_t count) {
  fCount = count;
  fLeaves = std::bit_ceil(std::max<size_t>(count, 1));
  fTree.assign(2 * fLeaves, 0);
  std::copy(codes, codes + count, fTree.begin() + static_cast<ptrdiff_t>(fLeaves));
  for (size_t i = fLeaves - 1; i > 0; --i) fTree[i] = std::max(fTree[2 * i], fTree[2 * i + 1]);
}

TCodeMaxTree::TWalk::TWalk(const TCodeMaxTree& tree, size_t first, size_t last)
    : fTree(tree) {
  fQueue.reserve(64);
  // Start from the nodes that cover the range exactly: walking down from the
  // root would first expand every node the range's ends cut through.
  for (size_t l = first + tree.fLeaves, r = std::min(last, tree.fCount) + tree.fLeaves; l < r; l >>= 1, r >>= 1) {
    if (l & 1) Cover(l++);
    if (r & 1) Cover(--r);
  }
  std::make_heap(fQueue.begin(), fQueue.end(), Later);
}

void TCodeMaxTree::TWalk::Cover(size_t node) {
  const int depth = std::bit_width(node) - 1;
  const size_t span = fTree.fLeaves >> depth;
  fQueue.push_back({fTree.fTree[node], (node - (size_t{1} << depth)) * span, node});
}

void TCodeMaxTree::TWalk::Push(size_t node, size_t first) {
  fQueue.push_back({fTree.fTree[node], first, node});
  std::push_heap(fQueue.begin(), fQueue.end(), Later);
}

void TCodeMaxTree::TWalk::Settle() {
  while (!fQueue.empty() && fQueue.front().node < fTree.fLeaves) {
    std::pop_heap(fQueue.begin(), fQueue.end(), Later);
    const TNode n = fQueue.back();
    fQueue.pop_back();
    // An inner node covers fLeaves >> depth positions, all in the range; each child half of them.
    const size_t half = (fTree.fLeaves >> (std::bit_width(n.node) - 1)) / 2;
    Push(2 * n.node, n.first);
    Push(2 * n.node + 1, n.first + half);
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
