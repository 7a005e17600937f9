// What typing teaches is kept in a table of bounded size: a day of new words
// never grows it past kMaxEntries, and the cut takes the rarest, oldest pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "textmodel/ContextLearning.h"

namespace vorn::test {
namespace {

TEST(ContextLearningBound, ManyNewWordsKeepTheTableWithinItsBoundAndTheOftenUsedPairs) {
  TContextLearning learning;
  const TWordContext often{"we", "meet"}, fresh{"new", "word"};
  for (int i = 0; i < 3; ++i) learning.Learn(often, "today");
  // Each new word after one context adds two pairs: after both words and after the last.
  const size_t words = TContextLearning::kMaxEntries * 3 / 4;
  size_t most = 0;
  for (size_t i = 0; i < words; ++i) {
    learning.Learn(fresh, "w" + std::to_string(i));
    most = std::max(most, learning.Entries());
  }
  EXPECT_LE(most, TContextLearning::kMaxEntries);
  // A cut takes a tenth, not the whole table.
  EXPECT_GE(learning.Entries(), TContextLearning::kMaxEntries * 8 / 10);

  const auto* oftenFollowers = learning.AfterBoth(often);
  ASSERT_NE(oftenFollowers, nullptr) << "a pair used three times went before pairs used once";
  EXPECT_EQ(oftenFollowers->at("today"), 3u);
  const auto* freshFollowers = learning.AfterLast(fresh);
  ASSERT_NE(freshFollowers, nullptr);
  EXPECT_FALSE(freshFollowers->contains("w0")) << "the oldest of the rare pairs stayed";
  EXPECT_TRUE(freshFollowers->contains("w" + std::to_string(words - 1))) << "the newest pair went";
  // The totals follow the cut: they count what is left.
  uint32_t left = 0;
  for (const auto& [word, count] : *freshFollowers) left += count;
  EXPECT_EQ(learning.TotalAfterLast(fresh), left);
}

}  // namespace
}  // namespace vorn::test
