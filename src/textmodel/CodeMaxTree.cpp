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
    : fTree(tree), fFirst(first), fLast(std::min(last, tree.fCount)) {
  fQueue.reserve(64);
  if (fFirst < fLast) Push(1, 0);
  Settle();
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
    // An inner node covers fLeaves >> depth positions; each child half of them.
    const size_t half = (fTree.fLeaves >> (std::bit_width(n.node) - 1)) / 2;
    for (size_t child = 2 * n.node, first = n.first; child <= 2 * n.node + 1; ++child, first += half)
      if (first < fLast && first + half > fFirst) Push(child, first);
  }
}

size_t TCodeMaxTree::TWalk::Pop() {
  std::pop_heap(fQueue.begin(), fQueue.end(), Later);
  const size_t position = fQueue.back().first;
  fQueue.pop_back();
  Settle();
  return position;
}

}  // namespace vorn
