#include <gtest/gtest.h>

#include "IdealTypist.h"
#include "SmallLists.h"

namespace vorn {
namespace {

// "t" offers "the" first, "th" offers "there"; "there" predicts "is".
const std::map<std::string, std::vector<std::string>> kLists = {
    {"fullWordList.lst", {"the", "there", "is", "quick", "quickly", "thick"}},
    {"completions.lst", {"th|there"}},
    {"seqCompletions.lst", {"there|is"}},
};

TEST(IdealTypist, TakesAnOfferExactlyWhenItIsTheWord) {
  const TSmallLists lists(kLists);
  const struct {
    const char* text;
    size_t keystrokes;
  } cases[] = {
      {"quick quick", 4},   // q Space, twice
      {"there is", 4},      // t h Space (at "t" the offer is "the"), then Space takes the prediction
      {"thick.", 4},        // t h i, and the full stop takes the offer
      {"quickly", 3},       // q, a Shift tap from "quick" to "quickly", Space
      {"zebra quick", 8},   // nothing offered for z...: five letters and Space, then q Space
      {"qu, is", 7},        // q u, Escape from "quick", the comma, Space, i Space
      {"x. The", 4},        // x and the full stop (which types a blank), t (the engine's capital), Space
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TListsEngine engine(lists.dataDir(), kCompletionTypingOptions);
    TListsReplacer planner(lists.dataDir());
    const TTypingCount count = TIdealTypist(engine, planner).Type(c.text);
    EXPECT_EQ(count.characters, std::string(c.text).size());
    EXPECT_EQ(count.keystrokes, c.keystrokes);
    EXPECT_EQ(engine.host().AppText().substr(0, count.characters), c.text);
  }
}

TEST(IdealTypist, TypesWhatTheEngineWouldChangeTheLongWay) {
  const TSmallLists lists(kLists);
  // A small letter after a full stop (the engine wants a capital), figures with a
  // comma (the engine puts a blank after it), quotes after a mark.
  for (const char* text : {"x. quick is", "1,000 is", "\"Quick,\" is."}) {
    SCOPED_TRACE(text);
    TListsEngine engine(lists.dataDir(), kCompletionTypingOptions);
    TListsReplacer planner(lists.dataDir());
    const TTypingCount count = TIdealTypist(engine, planner).Type(text);
    EXPECT_EQ(engine.host().AppText().substr(0, count.characters), text);
    EXPECT_GT(count.keystrokes, 0u);
  }
}

}  // namespace
}  // namespace vorn
