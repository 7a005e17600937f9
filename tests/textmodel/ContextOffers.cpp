// The offer and the prediction with a context model: the fixture model of
// tests/fixtures/textmodel/model-text.txt (tools/tests/test_ngrams.py builds it).
#include <fstream>
#include <set>

#include "ReplacerTest.h"
#include "common/Errors.h"
#include "common/ListFiles.h"

namespace vorn::test {

namespace {

class ContextOffers : public ReplacerTest {
protected:
  // A private copy of the fixture lists with the model, so a test may change them.
  std::string ModelData() {
    const fs::path data = fRoot / "data";
    fs::create_directories(data);
    fs::copy(FixturePath("modeldata"), data, fs::copy_options::recursive);
    return data.string();
  }
  std::string OfferAfter(TestReplacer& t, const TWordContext& context, const std::string& prefix) {
    t.checkListsLoaded();
    t.setWordContext(context);
    t.Update(prefix);
    return t.replace();
  }
  // The previous words as the engine hands them over, then the word finished.
  void TypeWords(TestReplacer& t, const std::vector<std::string>& words) {
    std::string before, last;
    for (const std::string& w : words) {
      t.OnPhraseCompleted(w, last, before);
      t.UpdateWordSeq(w, last, before, std::string());
      before = last;
      last = w;
    }
  }
};

TEST_F(ContextOffers, TheTwoWordsBeforeDecideTheOffer) {
  auto& t = Make(ModelData());
  struct Case {
    TWordContext context;
    std::string prefix, offer;
  } cases[] = {
      {{"of", "the"}, "w", "world"},
      {{"make", "the"}, "w", "war"},
      {{"<s>", "<s>"}, "w", "we"},
      // "world" was the offer at "w": a user who wanted it took it there.
      {{"of", "the"}, "wo", "work"},
      // Words the model never saw: the same probability, the first in the model's order.
      {{"<unk>", "<unk>"}, "q", "question"},
      // A capital typed at the start: the word takes it.
      {{"of", "the"}, "W", "World"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OfferAfter(t, c.context, c.prefix), c.offer) << c.context.before << " " << c.context.last << " " << c.prefix;
}

// A prefix that begins one word of the list only, and that completions.lst
// completes to nothing else, is offered that word whatever the words before
// and whatever was learned, though a shorter prefix offered it first ("w"
// offers "world" after "of the"). The soak's typist relies on it.
TEST_F(ContextOffers, APrefixOfOneWordOnlyIsOfferedItInEveryContext) {
  auto& t = Make(ModelData());
  const std::pair<std::string, std::string> offers[] = {{"worl", "world"}, {"wa", "war"}, {"theo", "theory"}, {"ex", "example"}};
  const TWordContext contexts[] = {{"of", "the"}, {"make", "the"}, {"<s>", "<s>"}, {"<unk>", "<unk>"}};
  for (const char* learned : {"nothing learned", "much learned"}) {
    for (const auto& context : contexts)
      for (const auto& [prefix, word] : offers)
        EXPECT_EQ(OfferAfter(t, context, prefix), word) << learned << ": " << context.before << " " << context.last << " " << prefix;
    for (int i = 0; i < 20; ++i) TypeWords(t, {"of", "the", "work", "make", "the", "we", "of", "the", "end"});
  }
}

// A complete word gets a longer one offered only where that one is far
// likelier (ten times). After "war," the model holds "they" three times as
// likely as "the": "the" is left alone, until the user has typed "war, they"
// often enough.
TEST_F(ContextOffers, ACompleteWordGetsALongerOneOnlyWhereThatIsFarLikelier) {
  const std::string data = ModelData();
  // The user's own entries: "t" and "th" offer no "they", so it is not passed over before "the".
  std::ofstream(data + "/en-US/chorded/completions.lst") << "t|this\nth|that\n";
  auto& t = Make(data);
  const TWordContext afterWar = WordContextOf("war,", "is");
  for (const auto& [context, typed] : {std::pair{afterWar, "the"}, {TWordContext{"of", "the"}, "war"}})
    EXPECT_EQ(OfferAfter(t, context, typed), "") << typed << ": a complete word, nothing offered";
  EXPECT_NE(t.replaceType(), RT_COMPL);

  for (int i = 0; i < 10; ++i) TypeWords(t, {"war", "is", "war,", "they", "work"});
  EXPECT_EQ(OfferAfter(t, afterWar, "the"), "they");
  EXPECT_EQ(t.replaceType(), RT_COMPL) << "Space puts it in place as any offer";
  EXPECT_EQ(OfferAfter(t, {"<s>", "<s>"}, "the"), "") << "elsewhere \"the\" is still left alone";
}

// The longer word that counts is the one offered: "they", offered at "t" and
// passed over, does not make "the" give way to "there".
TEST_F(ContextOffers, AWordPassedOverAtAShorterPrefixMakesNoCompleteWordGiveWay) {
  auto& t = Make(ModelData());
  for (int i = 0; i < 10; ++i) TypeWords(t, {"war", "is", "war,", "they", "work"});
  const TWordContext afterWar = WordContextOf("war,", "is");
  EXPECT_EQ(OfferAfter(t, afterWar, "t"), "they");
  EXPECT_EQ(OfferAfter(t, afterWar, "the"), "");
}

TEST_F(ContextOffers, ShiftBringsEachWordOnceThenStartsAgain) {
  auto& t = Make(ModelData());
  std::vector<std::string> offers{OfferAfter(t, {"of", "the"}, "w")};
  for (int i = 0; i < 6; ++i) {
    t.DoShift(std::string(), false);
    offers.push_back(t.replace());
  }
  ASSERT_GE(offers.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(offers.begin(), offers.begin() + 2), (std::vector<std::string>{"world", "war"}));
  // world, war, we, work (in some order after the first two), then world again.
  std::set<std::string> cycle(offers.begin(), offers.begin() + 4);
  EXPECT_EQ(cycle, (std::set<std::string>{"world", "war", "we", "work"}));
  EXPECT_EQ(offers[4], "world");
}

TEST_F(ContextOffers, AUsersOwnCompletionLineKeepsItsPlaceTheShippedOnesGiveWay) {
  const std::string data = ModelData();
  auto& t = Make(data);
  EXPECT_NE(OfferAfter(t, {"<s>", "<s>"}, "w"), "work");
  r.reset();
  append_line(data + "/en-US/chorded/completions.lst", "w|work");
  auto& u = Make(data);
  EXPECT_EQ(OfferAfter(u, {"<s>", "<s>"}, "w"), "work");
}

TEST_F(ContextOffers, APredictionOnlyWhenLikelyEnough) {
  auto& t = Make(ModelData());
  t.checkListsLoaded();
  t.UpdateWordSeq("the", "of", "", "");
  EXPECT_EQ(t.seqStr(), "cat");  // the user's own sequence keeps its place
  t.fUserWordSeqComplHash.clear();
  t.UpdateWordSeq("the", "of", "", "");
  EXPECT_EQ(t.seqStr(), "world");  // 0.47 against a threshold of 0.3
  t.UpdateWordSeq("the", "make", "", "");
  EXPECT_EQ(t.seqStr(), "");  // "war" at 0.26
}

TEST_F(ContextOffers, WhatIsTypedIsLearnedSavedAndReadBack) {
  const std::string data = ModelData();
  auto& t = Make(data);
  t.checkListsLoaded();
  ASSERT_EQ(OfferAfter(t, {"make", "the"}, "w"), "war");
  for (int i = 0; i < 4; ++i) TypeWords(t, {"make", "the", "work"});
  EXPECT_EQ(OfferAfter(t, {"make", "the"}, "w"), "work");
  SaveAndClose();
  EXPECT_NE(ReadConfig("myContextCounts.lst").find("make the|work|4"), std::string::npos);
  auto& again = Make(data);
  EXPECT_EQ(OfferAfter(again, {"make", "the"}, "w"), "work");
}

TEST_F(ContextOffers, APasswordWindowTeachesNothing) {
  const std::string data = ModelData();
  for (bool password : {true, false}) {
    auto& t = Make(data);
    t.checkListsLoaded();
    const TPipeHash sequences = t.fUserWordSeqComplHash;
    t.setTypingPassword(password);
    TypeWords(t, {"make", "the", "example"});
    EXPECT_EQ(t.contextLearning().Entries() == 0, password) << password;
    EXPECT_EQ(t.fUserWordSeqComplHash == sequences, password) << password;
    SaveAndClose();
    for (const char* file : {"myContextCounts.lst", "mySeqCompletions.lst"}) {
      const std::string saved = FileExists(ConfigFile(file)) ? ReadConfig(file) : std::string();
      EXPECT_EQ(saved.find("example") == std::string::npos, password) << file << " " << password;
    }
  }
}

TEST_F(ContextOffers, ABadCountsFileIsReportedAndKept) {
  const std::string data = ModelData();
  const std::string bad = "// learned\r\nmake the|work|many\r\n";
  std::ofstream(ConfigFile("myContextCounts.lst"), std::ios::binary) << bad;
  auto& t = Make(data);
  EXPECT_THROW(t.checkListsLoaded(), EDataErr);
  SaveAndClose();
  EXPECT_EQ(ReadConfig("myContextCounts.lst"), bad);
}

TEST_F(ContextOffers, WithoutTheModelFileNothingIsLearnedOrSaved) {
  auto& t = Make();
  TypeWords(t, {"make", "the", "world"});
  EXPECT_EQ(t.contextLearning().Entries(), 0u);
  SaveAndClose();
  EXPECT_FALSE(FileExists(ConfigFile("myContextCounts.lst")));
}

}  // namespace

}  // namespace vorn::test
