/*
 * Drives TMapper through its chord-testing cycle. findNextTest picks the next untested hand half
 * of the chord map and fills the status, progress and log text. updateTyped receives the whole
 * held-key table after each change, records the held combinations, builds the typed and report
 * strings, and ends the pending test once its keys and Space state are held. DoAdd records a
 * pending test as dead after a yes or no question, and SaveMapper lets a new TMapper on the same
 * folder pick up where it stopped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "session/HeadlessShell.h"
#include "session/TempDir.h"
#include "common/Errors.h"
#include "mapper/Mapper.h"

using namespace vorn;

namespace {

class MapperCycle : public ::testing::Test {
protected:
  TTempDir dir;
  std::unique_ptr<TMapper> m = std::make_unique<TMapper>(dir.path());
  // The table is indexed by the key's character as an unsigned byte, and updateTyped always sees
  // the whole table rather than just the changed key.
  bool held[256] = {};
  // When true, updateTyped still ends a matching test but records no combination.
  bool testing = false;
  std::string typed, report, status, progress, log;

  void Key(char c, bool down) {
    held[static_cast<unsigned char>(c)] = down;
    m->updateTyped(held, testing, typed, report);
  }
  void Down(const std::string& keys) {
    for (char c : keys) Key(c, true);
  }
  void Up(const std::string& keys) {
    for (char c : keys) Key(c, false);
  }
  bool Propose(const TChordMap& map) { return m->findNextTest(status, progress, map, log); }
};

}  // namespace

// A fresh mapper is used for each case, so each proposal is the first half of the map's first
// chord. Progress 1 of 408 is 1 / 408 = 0.245%.
TEST_F(MapperCycle, TestTexts) {
  struct Case {
    TChordMap map;
    std::string chord;
    bool withSpace;
    std::string status, log;
  };
  const Case cases[] = {
      {{"ak+"}, "ak", false, "Type:  a      k", "Next type:  a  k "},
      {{"s+*"}, "s", true, "Type:  s          SPACE", "Next type:  s   SPACE"},
      {{"+;jl"}, ";jl", false, "Type:       ; j l", "Next type:   ; j l "},
      {{"*+l"}, "l", false, "Type:       l", "Next type:   l "},
      {{"a+#+*;o"}, "a", false, "Type:  a     ", "Next type:  a  "},
  };
  for (const Case& c : cases) {
    TTempDir fresh;
    TMapper mapper(fresh.path());
    ASSERT_TRUE(mapper.findNextTest(status, progress, c.map, log)) << c.chord;
    EXPECT_EQ(mapper.TestChord(), c.chord);
    EXPECT_EQ(mapper.WithSpace(), c.withSpace) << c.chord;
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(progress, "1 of 408: 0.245%");
    EXPECT_EQ(mapper.NumFound(), 2);
  }
}

// Holding 'a' ends the first test, so the next proposal is the second syllable "+*;o": its right
// half ";o" with Space, and 2 / 408 = 0.49%.
TEST_F(MapperCycle, SecondSyllableWithSpaceAndRightHand) {
  ASSERT_TRUE(Propose({"a+#+*;o"}));
  Down("a");
  EXPECT_FALSE(m->TestPending());
  Up("a");
  ASSERT_TRUE(Propose({"a+#+*;o"}));
  EXPECT_EQ(m->TestChord(), ";o");
  EXPECT_TRUE(m->WithSpace());
  EXPECT_EQ(status, "Type:       ; o     SPACE");
  EXPECT_EQ(progress, "2 of 408: 0.49%");
}

// Halves known not typable (fr, ju, rf) are only logged, one message after another. With nothing
// left, findNextTest returns false, the status reads DONE and progress shows NumFound + 1. The
// same mapper serves every case.
TEST_F(MapperCycle, NotTypableHalvesAreLoggedAndTheRunEndsDone) {
  struct Case {
    TChordMap map;
    std::string log;
  };
  const Case cases[] = {
      {{}, ""},
      {{"fr+"}, "Known not typable: fr"},
      {{"fr+", "+ju"}, "Known not typable: frKnown not typable: ju"},
      {{"rf+#+"}, "Known not typable: rf"},
  };
  for (const Case& c : cases) {
    const int before = m->NumFound();
    EXPECT_FALSE(Propose(c.map));
    EXPECT_EQ(status, "DONE");
    EXPECT_EQ(progress, std::to_string(before + 1) + " Subchords Found ");
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(m->TestPending());
  }
}

// The report lists the held keys sorted, with their codes (97 for a, 107 for k), then a "found"
// line giving the Space flag as False.
TEST_F(MapperCycle, TestIsFoundWhateverTheOrderOfThePresses) {
  for (const std::string order : {"ak", "ka"}) {
    TTempDir fresh;
    TMapper mapper(fresh.path());
    ASSERT_TRUE(mapper.findNextTest(status, progress, {"ak+"}, log));
    bool keys[256] = {};
    for (char c : order) {
      keys[static_cast<unsigned char>(c)] = true;
      mapper.updateTyped(keys, false, typed, report);
    }
    EXPECT_EQ(typed, "ak");
    EXPECT_EQ(report, "typed:ak (97,107) \r\nfound: \"ak\", False");
    EXPECT_FALSE(mapper.TestPending());
    EXPECT_TRUE(mapper.IsTyped(false, "ak"));
  }
}

// "aks" is recorded but does not match ak. Only after s is released do exactly a and k stand held,
// which ends the test.
TEST_F(MapperCycle, MoreKeysThanTheTestRecordButDoNotFind) {
  ASSERT_TRUE(Propose({"ak+"}));
  Down("ask");
  EXPECT_EQ(typed, "aks");
  EXPECT_EQ(report, "typed:aks (97,107,115) ");
  EXPECT_TRUE(m->TestPending());
  EXPECT_TRUE(m->IsTyped(false, "aks"));
  Up("s");
  EXPECT_FALSE(m->TestPending());
}

// Each held set is recorded: a, as, ads (a, s, d sorted), then ds after a is released and s after
// d is released. The sets d and ad were never held on their own. Only the side without Space
// becomes dirty.
TEST_F(MapperCycle, EveryHeldCombinationIsRecorded) {
  ASSERT_TRUE(Propose({"ak+"}));
  Down("asd");
  Up("ad");
  for (const std::string chord : {"a", "as", "ads", "ds", "s"})
    EXPECT_TRUE(m->IsTyped(false, chord)) << chord;
  for (const std::string chord : {"d", "ad"}) EXPECT_FALSE(m->IsTyped(false, chord)) << chord;
  EXPECT_FALSE(m->IsTyped(true, "a"));
  EXPECT_TRUE(m->Dirty(false));
  EXPECT_FALSE(m->Dirty(true));
}

// A single key's report pads its code with four zeros. A lone s held without Space is recorded on
// neither side, while s with Space matches the s+* test and is recorded only on the Space side.
TEST_F(MapperCycle, OtherSpaceStateIsNeitherRecordedNorMatched) {
  ASSERT_TRUE(Propose({"s+*"}));
  Down("s");
  EXPECT_EQ(report, "typed:s (115,0,0,0,0) ");
  EXPECT_FALSE(m->IsTyped(false, "s"));
  EXPECT_FALSE(m->IsTyped(true, "s"));
  EXPECT_TRUE(m->TestPending());
  Down(" ");
  EXPECT_EQ(typed, "s");
  EXPECT_EQ(report, "typed:s (115,0,0,0,0) SPACE\r\nfound: \"s\", True");
  EXPECT_TRUE(m->IsTyped(true, "s"));
  EXPECT_FALSE(m->IsTyped(false, "s"));
}

TEST_F(MapperCycle, ScenarioRunsRecordNothingButStillFind) {
  testing = true;
  ASSERT_TRUE(Propose({"ak+"}));
  Down("ak");
  EXPECT_FALSE(m->TestPending());
  EXPECT_FALSE(m->IsTyped(false, "ak"));
  EXPECT_FALSE(m->IsTyped(false, "a"));
  EXPECT_FALSE(m->Dirty(false));
}

// Each case sets its keys all at once in a fresh table. typed is the held keys in byte order,
// without Space or '1'. The report pads a single key's code to five with zeros, lists only the
// first five codes of six keys, and appends SPACE when Space is held. Space alone reports nothing.
TEST_F(MapperCycle, ReportLines) {
  struct Case {
    std::string keys, typed, report;
  };
  const Case cases[] = {
      {"", "", ""},
      {" ", "", ""},
      {"a", "a", "typed:a (97,0,0,0,0) "},
      {"k ", "k", "typed:k (107,0,0,0,0) SPACE"},
      {"lk", "kl", "typed:kl (107,108) "},
      {"kl;", ";kl", "typed:;kl (59,107,108) "},
      {"asdf", "adfs", "typed:adfs (97,100,102,115) "},
      {"jkl;'", "';jkl", "typed:';jkl (39,59,106,107,108) "},
      {"asdfjk", "adfjks", "typed:adfjks (97,100,102,106,107) "},
      {"#a", "#a", "typed:#a (35,97) "},
      {"1a", "a", "typed:a (97,0,0,0,0) "},
  };
  for (const Case& c : cases) {
    bool keys[256] = {};
    for (char k : c.keys) keys[static_cast<unsigned char>(k)] = true;
    m->updateTyped(keys, false, typed, report);
    EXPECT_EQ(typed, c.typed) << c.keys;
    EXPECT_EQ(report, c.report) << c.keys;
  }
}

TEST_F(MapperCycle, KeysWithoutCodeAndSixKeysAreNotRecorded) {
  // "#a" is reported but never recorded, so nothing becomes dirty.
  Down("#a");
  Up("a#");
  EXPECT_FALSE(m->IsTyped(false, "a"));
  EXPECT_FALSE(m->Dirty(false));
  // Keys go down in the order a s d f j, so the five-key set "adfjs" is recorded. Adding k makes
  // six keys, which is not recorded, so "adfjk" never stood as a recorded set.
  Down("asdfjk");
  EXPECT_TRUE(m->IsTyped(false, "adfjs"));
  EXPECT_FALSE(m->IsTyped(false, "adfjk"));  // came with s already held
}

TEST_F(MapperCycle, SettledHalvesAreNeverProposed) {
  // Holding and releasing 'a' records it, which settles the a+ test.
  Down("a");
  Up("a");
  EXPECT_FALSE(Propose({"a+"}));
  // Dead without space also settles the with-space test; dead with space
  // does not settle the test without it.
  m->AddGap(false, "k");
  m->AddGap(true, "l");
  EXPECT_FALSE(Propose({"+*k"}));
  // The gap with Space settles only +*l, so the plain l of +l is still proposed.
  ASSERT_TRUE(Propose({"+*l", "+l"}));
  EXPECT_EQ(m->TestChord(), "l");
  EXPECT_FALSE(m->WithSpace());
}

// A No answer leaves everything as it was: empty log, status and progress, the test still ak, and
// no gap. A Yes records ak as a dead chord without Space and moves straight on to the next
// proposal, s with Space, as number 2.
TEST_F(MapperCycle, RecordDeadAsksAndRecordsOnYes) {
  THeadlessShell shell;
  const TChordMap map{"ak+", "s+*"};
  ASSERT_TRUE(Propose(map));
  shell.answers = {mrNo};
  m->DoAdd(log, status, progress, map);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Record chord \"ak\"as dead?");
  EXPECT_EQ(shell.messages[0].buttons, TMsgButtons::YesNo);
  EXPECT_EQ(log + status + progress, "");
  EXPECT_EQ(m->TestChord(), "ak");
  EXPECT_TRUE(m->Gaps(false).empty());

  shell.answers = {mrYes};
  m->DoAdd(log, status, progress, map);
  EXPECT_EQ(log, "Dead chord reported: \"ak\"Next type:  s   SPACE");
  EXPECT_EQ(status, "Type:  s          SPACE");
  EXPECT_EQ(progress, "2 of 408: 0.49%");
  EXPECT_EQ(m->Gaps(false), (std::set<std::string>{"ak"}));
  EXPECT_TRUE(m->isDeadChord("ak", false));
  EXPECT_EQ(m->TestChord(), "s");
}

// With no pending test, DoAdd asks nothing and leaves the log, the counter and the gaps unchanged.
TEST_F(MapperCycle, RecordDeadWithoutPendingTestDoesNothing) {
  THeadlessShell shell;
  EXPECT_FALSE(Propose({}));
  const int counter = m->NumFound();
  m->DoAdd(log, status, progress, {"ak+"});
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(log + status + progress, "");
  EXPECT_EQ(m->NumFound(), counter);
  EXPECT_TRUE(m->Gaps(false).empty());
}

// After SaveMapper, a new TMapper on the same folder proposes the pending s again under number 2
// instead of moving past it.
TEST_F(MapperCycle, RestartResumesWithThePendingTestUnderItsNumber) {
  const TChordMap map{"ak+", "s+*"};
  ASSERT_TRUE(Propose(map));
  Down("ak");
  Up("ak");
  ASSERT_TRUE(Propose(map));
  EXPECT_EQ(progress, "2 of 408: 0.49%");
  m->SaveMapper();  // as the program does at exit
  m.reset();
  m = std::make_unique<TMapper>(dir.path());
  ASSERT_TRUE(Propose(map));
  EXPECT_EQ(m->TestChord(), "s");
  EXPECT_EQ(progress, "2 of 408: 0.49%");
}

// Each broken map throws EAssertion whose message is the offending text, for example 'k' for the
// second syllable of fr+#k*, and NumFound must not move.
TEST_F(MapperCycle, BrokenChordMapIsAnAssertionNamingTheText) {
  const std::pair<TChordMap, std::string> cases[] = {
      {{"ak"}, "ak"}, {{"fr+#k*"}, "k"}, {{"abcdef+"}, "abcdef"}};
  for (const auto& [map, message] : cases) {
    const int counter = m->NumFound();
    try {
      Propose(map);
      ADD_FAILURE() << message;
    } catch (const EAssertion& e) {
      EXPECT_EQ(e.message(), message);
    }
    EXPECT_EQ(m->NumFound(), counter);
  }
}

// A second search while ak is still pending throws.
TEST_F(MapperCycle, SearchWhileATestIsPendingIsAnAssertion) {
  ASSERT_TRUE(Propose({"ak+"}));
  EXPECT_THROW(Propose({"ak+"}), EAssertion);
}
