#include <gtest/gtest.h>

#include "ListsEngine.h"
#include "OptimalKeys.h"
#include "SmallLists.h"
#include "textmodel/replacer.h"

namespace vorn {
namespace {

TEST(OptimalKeys, ShortestSequenceThatMakesTheTextModelOfferTheWord) {
  // "t" offers the list's words in order, a tap at a time; "th" is given "thick".
  const TSmallLists lists({{"fullWordList.lst", {"the", "there", "then", "this", "thick", "quick", "quicker"}},
                           {"completions.lst", {"th|thick"}}});
  TListsReplacer text(lists.dataDir());
  const struct {
    const char* word;
    size_t maxCost;
    const char* keys;  // "" for none within maxCost
  } cases[] = {
      {"the", 2, "t"},
      {"there", 4, "t^"},
      {"then", 3, "t^^"},
      {"then", 2, ""},
      {"thick", 4, "th"},     // the completion list's offer
      {"this", 3, "thi"},     // "th" would need four taps
      {"quicker", 6, "q^"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const auto keys = FindOptimalKeys(text.replacer(), c.word, c.maxCost);
    EXPECT_EQ(keys ? keys->Sequence(c.word) : std::string(), c.keys);
  }
}

TEST(OptimalKeys, AmongEqualCostsFewerTapsWin) {
  // "t" and three taps bring "thick", and so does "thic" alone: four keys each.
  const TSmallLists lists({{"fullWordList.lst", {"thin", "thing", "think", "thick"}}});
  TListsReplacer text(lists.dataDir());
  const auto keys = FindOptimalKeys(text.replacer(), "thick", 4);
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->Sequence("thick"), "thic");
  EXPECT_EQ(keys->Cost(), 4u);
}

}  // namespace
}  // namespace vorn
