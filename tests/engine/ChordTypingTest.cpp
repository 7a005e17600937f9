// Chord Mode end to end through the key queue: what the application ends
// up holding.
#include "EngineFixture.h"

namespace vorn {
namespace {

class ChordTypingTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ChordMode();
  }
};

TEST_F(ChordTypingTest, AChordTypesItsWordAndABlankAndNoneOfItsLetters) {
  Chord("thi");
  EXPECT_EQ(app(), "keys ");
  Chord("w");
  EXPECT_EQ(app(), "keys ") << "a prefix is held";
  Down(' ');
  Up(' ');
  EXPECT_EQ(app(), "keys the ");
}

TEST_F(ChordTypingTest, ReleaseOrderDoesNotMatter) {
  for (const char* order : {"jo", "oj"}) {
    Start();
    ChordMode();
    Down('j');
    Down('o');
    Up(order[0]);
    Up(order[1]);
    Down(' ');
    Up(' ');
    EXPECT_EQ(app(), "and ") << order;
  }
}

TEST_F(ChordTypingTest, AShiftLetGoUnderCtrlShiftsNoLaterChord) {
  // Shift+Ctrl+B, the hand leaving Shift before Ctrl.
  DownVk(vk::LShift);
  DownVk(vk::LControl);
  Down('b');
  Up('b');
  UpVk(vk::LShift);
  UpVk(vk::LControl);
  EXPECT_EQ(engine().State().keysDown, 0);
  Chord("thi");
  EXPECT_EQ(app(), "keys ");
}

TEST_F(ChordTypingTest, RolledOverChordsGiveBothWords) {
  // d, Space and y for "so"; k is pressed before they are all up.
  Down('d');
  Down(' ');
  Down('y');
  Up('d');
  Up(' ');
  Down('k');
  Up('y');
  Down('z');
  Down('o');
  Up('k');
  Up('z');
  Up('o');
  EXPECT_EQ(app(), "so let's ");
}

TEST_F(ChordTypingTest, PunctuationTokensTakeBackTheBlankBeforeThem) {
  Chord("thi");
  Chord("i");  // %COMMA%
  EXPECT_EQ(app(), "keys, ");
  Chord("thi");
  Chord(";");  // %APOSTROPHE%: no blank after
  EXPECT_EQ(app(), "keys, keys '");
  Start();
  ChordMode();
  Chord("thi");
  Chord("l");  // %FULLSTOP% ends the sentence
  Chord("thi");
  EXPECT_EQ(app(), "keys. Keys ");
}

TEST_F(ChordTypingTest, SpaceWithNothingPendingTypesABlank) {
  Down(' ');
  Up(' ');
  EXPECT_EQ(app(), " ");
}

TEST_F(ChordTypingTest, DigitsAndSymbolsAreTypedByTheEngineAndEndAPendingChord) {
  Chord("w");
  Down('4');
  Up('4');
  EXPECT_EQ(app(), "the 4");
  h->KeyEvent(0, true, vk::LShift);
  Down('1');  // '!' ends a sentence
  Up('1');
  h->KeyEvent(0, false, vk::LShift);
  Ticks(1);
  EXPECT_EQ(app(), "the 4! ");
}

TEST_F(ChordTypingTest, TabEndsAPendingChordAndIsTypedAfterItsWord) {
  Chord("w");
  Down('\t');
  Up('\t');
  EXPECT_EQ(app(), "the \t");
  Down('\t');
  Up('\t');
  EXPECT_EQ(app(), "the \t\t") << "with nothing pending Tab passes through";
}

TEST_F(ChordTypingTest, BackspaceAfterAWordDeletesOneCharacter) {
  Chord("thi");
  Down(8);
  Up(8);
  EXPECT_EQ(app(), "keys");
  EXPECT_EQ(engine().State().suppressedBackspaces, 0)
      << "the user's release is taken, and our backspaces do not come back";
}

TEST_F(ChordTypingTest, BackspaceDropsTheLastSyllableOfAPendingChord) {
  Chord("ak");  // a+k: a prefix
  Chord("m");   // a+k#+m: a chord and a prefix
  Down(8);
  Up(8);  // back to a+k
  Chord("m");
  Down(' ');
  Up(' ');
  EXPECT_EQ(app(), "remain ");
}

TEST_F(ChordTypingTest, CompletionChordSwitchesToCompletionMode) {
  Chord("adfs");
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(app(), "");
  EXPECT_EQ(h->modeText, "Completion Mode");
}

struct TMissCase {
  int allowed;
  int attempts;       // missed chords, each ended by Space, until the fall-back
  const char* typed;  // what the fall-back types: every key swallowed since
};

class MissChordTest : public ChordTypingTest, public ::testing::WithParamInterface<TMissCase> {};

TEST_P(MissChordTest, TooManyMisschordsFallBackAndTypeTheSwallowedKeys) {
  h->settings.setAllowedMischords(GetParam().allowed);
  for (int i = 1; i <= GetParam().attempts; ++i) {
    EXPECT_TRUE(engine().State().chordMode) << "attempt " << i;
    EXPECT_EQ(app(), "");
    Chord("eqop");  // no chord, no prefix
    Down(' ');
    Up(' ');
  }
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(h->modeText, "Completion Mode");
  EXPECT_EQ(app(), std::string(GetParam().typed) + " ") << "the Space after the fall-back passes through";
}

// Each tolerated attempt counts twice: when its keys go up and again when
// Space ends it.
INSTANTIATE_TEST_SUITE_P(Allowed, MissChordTest,
                         ::testing::Values(TMissCase{0, 1, "eqop"}, TMissCase{2, 2, "eqopeqop"},
                                           TMissCase{4, 3, "eqopeqopeqop"}));

// The capital of a sentence's first letter goes on the first of the keys
// typed, not in place of the last.
TEST_F(ChordTypingTest, AFallBackWhereTheNextWordGetsACapitalTypesItFirst) {
  TapVk(vk::RShift);  // the next word gets a capital
  Chord("eqop");
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(app(), "Eqop");
  Down(' ');
  Up(' ');
  EXPECT_EQ(app(), "Eqop ");
}

TEST_F(ChordTypingTest, AToleratedMisschordEndedBySpaceDoesNotSpoilTheNextChord) {
  h->settings.setAllowedMischords(2);
  Chord("eqop");
  Down(' ');
  Up(' ');  // ends the missed chord; nothing is typed
  Chord("thi");
  EXPECT_EQ(app(), "keys ");
  EXPECT_EQ(engine().State().missedChordCount, 0);
}

TEST_F(ChordTypingTest, FiveKeysOfOneClassAreAMisschordWithAnAlert) {
  h->settings.setAllowedMischords(2);
  Chord("qwert");
  EXPECT_EQ(h->hint.text.rfind("Misschord: ", 0), 0u) << h->hint.text;
  EXPECT_TRUE(engine().State().finishedSyllables.empty());
}

struct TSpecialCase {
  const char* keys;
  bool shift;
  TShellAction action;
  int completionBackspaces;
};

class SpecialChordTest : public EngineFixture, public ::testing::WithParamInterface<TSpecialCase> {
protected:
  void TypeSpecial() {
    if (GetParam().shift) DownVk(vk::LShift);
    for (const char* k = GetParam().keys; *k; ++k) Down(static_cast<unsigned char>(*k));
    for (const char* k = GetParam().keys; *k; ++k) Up(static_cast<unsigned char>(*k));
    if (GetParam().shift) UpVk(vk::LShift);
  }
};

TEST_P(SpecialChordTest, ChordModeRunsTheActionAfterTheTimerAndTypesNothing) {
  ChordMode();
  TypeSpecial();
  Ticks(12);
  ASSERT_EQ(h->actions.size(), 1u);
  EXPECT_EQ(h->actions[0], GetParam().action);
  EXPECT_EQ(app(), "");
}

TEST_P(SpecialChordTest, CompletionModeDeletesTheLettersTheKeysTyped) {
  Type("so ");
  TypeSpecial();
  Ticks(12);
  ASSERT_EQ(h->actions.size(), 1u);
  EXPECT_EQ(h->actions[0], GetParam().action);
  EXPECT_EQ(app(), "so ") << GetParam().completionBackspaces << " backspaces expected";
}

TEST_P(SpecialChordTest, CompletionModeRightAfterALetterThatBeginsAChord) {
  Type("so w");  // "w" alone is the beginning of a chord: kept in case one goes on
  TypeSpecial();
  Ticks(12);
  ASSERT_EQ(h->actions.size(), 1u);
  EXPECT_EQ(h->actions[0], GetParam().action);
  EXPECT_EQ(app(), "so w");
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SpecialChordTest,
    ::testing::Values(TSpecialCase{"zxcv", false, TShellAction::ShowShortcutHelp, 4},
                      TSpecialCase{"zxcv", true, TShellAction::OpenUserGuide, 4},
                      TSpecialCase{"qwer", false, TShellAction::AddCustomDictionary, 4},
                      TSpecialCase{"qwer", true, TShellAction::OpenCustomDictionary, 4},
                      TSpecialCase{"uiop", false, TShellAction::AddChord, 4},
                      TSpecialCase{"uiop", true, TShellAction::ChordList, 4},
                      TSpecialCase{"op", true, TShellAction::Options, 2}));

TEST_F(ChordTypingTest, TwoSpecialChordsWithinTheTimerRunInTheFixedOrder) {
  DownVk(vk::LShift);
  Down('o');
  Down('p');
  Up('o');
  Up('p');
  UpVk(vk::LShift);
  Chord("zxcv");
  Ticks(12);
  ASSERT_EQ(h->actions.size(), 2u);
  EXPECT_EQ(h->actions[0], TShellAction::ShowShortcutHelp);
  EXPECT_EQ(h->actions[1], TShellAction::Options);
}

TEST_F(EngineFixture, SemicolonJklSwitchesCompletionModeToChordMode) {
  Type("so ");
  Chord(";jkl");  // typed "; jkl" after taking back the blank before ';'
  EXPECT_TRUE(engine().State().chordMode);
  EXPECT_EQ(app(), "so");
  EXPECT_EQ(h->hint.text, "Chord Mode");
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(EngineFixture, ManyBackspacesAreAllSentAndTheirEchoesAllIgnored) {
  h->output.backspacesComeBack = true;  // like a platform whose injected keys reach the hook
  engine().SendString(std::string(30, 'x'), false);
  engine().SendBackSpaces(25);
  EXPECT_EQ(app(), std::string(5, 'x'));
  EXPECT_EQ(engine().State().suppressedBackspaces, 25);
  Ticks(2);
  EXPECT_EQ(engine().State().suppressedBackspaces, 0) << "every echo was recognised";
  EXPECT_EQ(app(), std::string(5, 'x')) << "and none acted on";

  h->output.backspacesComeBack = false;
  engine().SendBackSpaces(3);
  EXPECT_EQ(engine().State().suppressedBackspaces, 0) << "nothing to wait for when backspaces do not come back";
  EXPECT_EQ(app(), "xx");
}

}  // namespace
}  // namespace vorn
