// The walk of a range of codes by falling code, against a plain sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "textmodel/CodeMaxTree.h"

namespace vorn {
namespace {

// Drains a walk over positions [first, last) into the order Pop gives them.
std::vector<size_t> Walked(const TCodeMaxTree& tree, size_t first, size_t last) {
  std::vector<size_t> order;
  for (TCodeMaxTree::TWalk walk(tree, first, last); !walk.Done();) order.push_back(walk.Pop());
  return order;
}

// The reference order: positions in range by falling code, with stable_sort keeping the lower
// position first on ties.
std::vector<size_t> Sorted(const std::vector<uint8_t>& codes, size_t first, size_t last) {
  std::vector<size_t> order;
  for (size_t i = first; i < last; ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return codes[a] > codes[b]; });
  return order;
}

TEST(CodeMaxTree, WalksARangeByFallingCodeLowerPositionFirstOnTies) {
  const std::vector<uint8_t> codes{3, 9, 9, 1, 7, 0, 9, 2, 5};
  TCodeMaxTree tree;
  tree.Build(codes.data(), codes.size());
  struct Case {
    size_t first, last;
  } cases[] = {{0, 9}, {2, 7}, {3, 4}, {5, 9}, {4, 4}, {8, 20}};
  // The cases include an empty range (4..4), a one-wide range, and a last past the end (8..20).
  // The reference clips that last to the array size, so the walk must ignore positions beyond the
  // array.
  for (const auto& c : cases)
    EXPECT_EQ(Walked(tree, c.first, c.last), Sorted(codes, c.first, std::min<size_t>(c.last, codes.size())))
        << c.first << ".." << c.last;
}

TEST(CodeMaxTree, EveryRangeOfAnArrayFullOfTiesWalksAsASort) {
  std::mt19937 rng(11);
  std::vector<uint8_t> codes(37);  // not a power of two: the last leaves are padding
  // Only four distinct codes across 37 entries, so nearly every range is full of ties.
  for (auto& c : codes) c = static_cast<uint8_t>(rng() % 4);
  TCodeMaxTree tree;
  tree.Build(codes.data(), codes.size());
  // Covers every first <= last pair, empty ranges and the whole array included; ASSERT stops at
  // the first wrong range.
  for (size_t first = 0; first <= codes.size(); ++first)
    for (size_t last = first; last <= codes.size(); ++last)
      ASSERT_EQ(Walked(tree, first, last), Sorted(codes, first, last)) << first << ".." << last;
}

TEST(CodeMaxTree, TheTopCodeIsTheNextPositionsCode) {
  std::mt19937 rng(7);
  std::vector<uint8_t> codes(1000);
  for (auto& c : codes) c = static_cast<uint8_t>(rng() % 256);
  TCodeMaxTree tree;
  tree.Build(codes.data(), codes.size());
  TCodeMaxTree::TWalk walk(tree, 123, 877);
  std::vector<size_t> order;
  while (!walk.Done()) {
    // TopCode, read before Pop, must be the code of the position Pop then returns.
    const uint8_t top = walk.TopCode();
    order.push_back(walk.Pop());
    ASSERT_EQ(codes[order.back()], top);
  }
  EXPECT_EQ(order, Sorted(codes, 123, 877));
}

}  // namespace
}  // namespace vorn
