// Predictive text and the learning of the user's word sequences.
#include "ReplacerTest.h"

namespace vorn::test {
namespace {

class Prediction : public ReplacerTest {};

TEST_F(Prediction, LongestKnownContextWinsAndLearnedBeatsBuiltIn) {
  struct {
    const char* last;
    const char* previous;
    const char* prePrev;
    const char* predicted;
  } cases[] = {
      {"the", "", "", "cat"},       // learned the|cat hides built-in the|end
      {"the", "of", "", "world"},   // two words beat one
      {"end", "the", "at", "of"},   // three words beat two and one
      {" in ", "", "", "the"},      // words are trimmed
      {"In", "", "", ""},           // contexts are case-sensitive
      {"zzz", "", "", ""},
  };
  auto& t = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    t.UpdateWordSeq(c.last, c.previous, c.prePrev, "");
    EXPECT_EQ(t.seqStr(), c.predicted);
  }
}

TEST_F(Prediction, PredictionTakesTheCaseOfTheText) {
  auto& t = Make();
  t.setNextUpperCase(true);
  t.UpdateWordSeq("in", "", "", "");
  EXPECT_EQ(t.seqStr(), "The");
  t.CancelSeqCompletion();
  EXPECT_EQ(t.seqStr(), "");
}

TEST_F(Prediction, SwitchedOffPredictsAndLearnsNothing) {
  auto& t = Make();
  t.setPredictiveTextEnabled(false);
  t.UpdateWordSeq("the", "of", "", "");
  EXPECT_EQ(t.seqStr(), "");
  EXPECT_EQ(t.fUserWordSeqComplHash, (TPipeHash{{"the", "cat"}}));
}

TEST_F(Prediction, LearnsTheWordAfterOneTwoAndThreeWords) {
  auto& t = Make();
  t.UpdateWordSeq("c", "b", "a", "z");
  EXPECT_EQ(t.fUserWordSeqComplHash, (TPipeHash{{"the", "cat"}, {"z a b", "c"}, {"a b", "c"}, {"b", "c"}}));
  t.UpdateWordSeq("b", "a", "z", "");
  EXPECT_EQ(t.seqStr(), "c");
}

TEST_F(Prediction, MissingEarlierWordsShortenTheLearnedContext) {
  auto& t = Make();
  t.UpdateWordSeq("x", "w", "", "");
  EXPECT_EQ(t.fUserWordSeqComplHash, (TPipeHash{{"the", "cat"}, {"w", "x"}}));
  t.UpdateWordSeq("y", "", "", "");  // no previous word: nothing to learn
  EXPECT_EQ(t.fUserWordSeqComplHash.size(), 2u);
}

TEST_F(Prediction, PairsThatTheFileCannotHoldAreNotLearned) {
  auto& t = Make();
  t.UpdateWordSeq("x", "a|b", "", "");            // "|" would split the context elsewhere
  t.UpdateWordSeq("x", "foo", "http://", "");     // "// " would cut the line
  t.UpdateWordSeq("x|y", "v", "", "");            // a "|" in the next word reads back whole
  EXPECT_EQ(t.fUserWordSeqComplHash,
            (TPipeHash{{"the", "cat"}, {"foo", "x"}, {"v", "x|y"}}));
}

TEST_F(Prediction, TheLearnedMapIsCutBackWhenItGrowsTooLarge) {
  auto& t = Make();
  t.checkListsLoaded();
  auto& map = t.fUserWordSeqComplHash;
  map.clear();
  for (int i = 0; i < 2100; ++i) map["w" + std::to_string(i)] = "n";
  t.learnSeq("new1", "x");
  EXPECT_EQ(map.size(), 2101u);
  t.learnSeq("new2", "x");
  EXPECT_EQ(map.size(), 1901u);
  EXPECT_EQ(map.at("new2"), "x");
  t.learnSeq("new2", "again");  // an existing context is overwritten, not added
  EXPECT_EQ(map.size(), 1901u);
  EXPECT_EQ(map.at("new2"), "again");
}

}  // namespace
}  // namespace vorn::test
