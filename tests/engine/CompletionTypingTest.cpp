// Completion Mode end to end: the keys reach the application and the engine
// completes, capitalises and punctuates around them.
#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include "EngineFixture.h"
#include "common/VornCommon.h"

namespace vorn {
namespace {

using CompletionTypingTest = EngineFixture;

struct TTypingCase {
  const char* typed;
  const char* expected;
};

class TypingTable : public EngineFixture, public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(TypingTable, ApplicationHolds) {
  Type(GetParam().typed);
  EXPECT_EQ(app(), GetParam().expected) << "typed: " << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTable,
    ::testing::Values(
        TTypingCase{"hel ", "hello "},                 // Space accepts the completion
        TTypingCase{"the ", "the "},                   // a whole word is left as it is
        TTypingCase{"xyz ", "xyz "},                   // no completion for a typo
        TTypingCase{"it.the ", "it. The "},            // a capital after a sentence end
        TTypingCase{"the .?", "the.? "},               // the second mark takes back the blank too
        TTypingCase{"the ,so ", "the, so "},           // the blank before a comma is taken back
        TTypingCase{"the .so ", "the. So "},           // and before a full stop
        TTypingCase{"the,so ", "the, so "},            // a comma is always followed by a blank
        TTypingCase{"3.5 ", "3.5 "},                   // a decimal point after a digit
        TTypingCase{"it's ", "it's "},
        TTypingCase{"hel\b\bx ", "hx "},               // Backspace follows the word
        TTypingCase{"hel \b\b ", "hello "}));          // and reopens the previous one

TEST_F(CompletionTypingTest, AMisschordTakesBackNothingThatNeverReachedTheApplication) {
  bool sorted = true;
  h->replacer.AddCustChord("gone", "+" + sort_subchord("iklm", sorted));
  Type("so ");
  // Five left-hand keys at once make no syllable, and a right-hand key
  // released ends it; their letters went through.
  for (char c : std::string("qwerti")) Down(static_cast<unsigned char>(c));
  for (char c : std::string("iqwert")) Up(static_cast<unsigned char>(c));
  EXPECT_EQ(app(), "so qwerti");
  // A chord in the same word replaces what was typed of it, no more.
  for (char c : std::string("iklm")) Down(static_cast<unsigned char>(c));
  for (char c : std::string("iklm")) Up(static_cast<unsigned char>(c));
  EXPECT_EQ(app(), "so gone ");
}

TEST_F(CompletionTypingTest, ShiftTapsCycleThroughCompletions) {
  Type("wor");
  EXPECT_EQ(h->hint.text, "world");
  TapVk(vk::LShift);
  EXPECT_EQ(h->hint.text, "work");
  TapVk(vk::LShift);
  EXPECT_EQ(h->hint.text, "word");
  Type(" ");
  EXPECT_EQ(app(), "word ");
}

TEST_F(CompletionTypingTest, SpaceAfterAWordAcceptsThePrediction) {
  Type("hel ");
  EXPECT_EQ(h->predHint.text, "world");
  Type(" ");
  EXPECT_EQ(app(), "hello world ");
}

TEST_F(CompletionTypingTest, EscapeOverAnOfferRejectsItAndIsSwallowed) {
  Type("hel");
  EXPECT_TRUE(h->keys.Policy().tabEsc);
  Down(27);
  Up(27);
  EXPECT_TRUE(engine().State().editMode);
  Type(" ");
  EXPECT_EQ(app(), "hel ");
  EXPECT_FALSE(engine().State().editMode) << "the word end leaves editing mode";
  Type("hel ");
  EXPECT_EQ(app(), "hel hello ");
}

TEST_F(CompletionTypingTest, TabOverAnOfferRejectsItAndTabWithoutOneIsTyped) {
  Type("hel");
  Down('\t');
  Up('\t');
  Type(" the");
  Down('\t');
  Up('\t');
  EXPECT_EQ(app(), "hel the\t");
}

TEST_F(CompletionTypingTest, AWordWhoseOfferWasRejectedIsTheContextOfTheNext) {
  for (char16_t reject : {u'\x1b', u'\t'}) {
    Start();
    Type("so hel");
    ASSERT_EQ(h->hint.text, "hello");
    Down(reject);
    Up(reject);
    Type(" w");
    EXPECT_EQ(app(), "so hel w");
    const TWordContext& context = h->replacer.wordContext();
    EXPECT_EQ(context.before + " " + context.last, "so hel") << static_cast<int>(reject);
  }
}

TEST_F(CompletionTypingTest, PasteEntersEditingModeAndDropsTheOffer) {
  Type("hel");
  DownVk(vk::LControl);
  Down('v');
  Up('v');
  UpVk(vk::LControl);
  EXPECT_TRUE(engine().State().editMode);
  EXPECT_FALSE(engine().State().oneWordMode) << "Ctrl with a key is no Ctrl tap";
  Type(" ");
  EXPECT_EQ(app(), "hel ");
}

TEST_F(CompletionTypingTest, CtrlCReachesTheApplicationInBothModes) {
  for (bool chord : {false, true}) {
    Start();
    if (chord) ChordMode();
    // At full speed: no main-loop tick between Ctrl and C.
    h->KeyEvent(0, true, vk::LControl);
    h->KeyEvent('c', true);
    h->KeyEvent('c', false);
    h->KeyEvent(0, false, vk::LControl);
    Ticks(2);
    const std::vector<TDelivered> expected{{vk::LControl, true}, {'C', true}, {'C', false}, {vk::LControl, false}};
    EXPECT_EQ(h->delivered, expected) << (chord ? "Chord Mode" : "Completion Mode");
    EXPECT_EQ(engine().State().chordMode, chord);
    EXPECT_FALSE(engine().State().oneWordMode);
  }
}

TEST_F(CompletionTypingTest, ArrowKeysAndClicksEnterEditingMode) {
  Type("hel");
  TapVk(vk::Left);
  EXPECT_TRUE(engine().State().editMode);
  EXPECT_EQ(h->hint.text, "In editing mode");
  Type("lo ");
  EXPECT_EQ(app(), "hello ") << "in editing mode nothing is completed";
  Type("hel");
  engine().NotifyClick();
  Type("p");
  EXPECT_TRUE(engine().State().editMode) << "a click before the key makes the tick skip it and enter editing mode";
}

TEST_F(CompletionTypingTest, KeysQueuedAsTheFocusMovesAreProcessedWithoutAnotherKey) {
  // Shift+Space all queued before the tick that notices the new window.
  h->windows.focusChanged = true;
  h->KeyEvent(0, true, vk::LShift);
  h->KeyEvent(' ', true);
  h->KeyEvent(' ', false);
  h->KeyEvent(0, false, vk::LShift);
  Ticks(3);
  EXPECT_TRUE(engine().State().chordMode);
  EXPECT_EQ(app(), "");
}

TEST_F(CompletionTypingTest, CtrlTapTypesOneWordInChordMode) {
  TapVk(vk::LControl);
  EXPECT_TRUE(engine().State().chordMode);
  Chord("thi");
  EXPECT_EQ(app(), "keys ");
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(h->hint.text, "Completion Mode");
  Type("hel ");
  EXPECT_EQ(app(), "keys hello ");
}

TEST_F(CompletionTypingTest, CtrlTapInChordModeTypesOneWordInCompletionMode) {
  ChordMode();
  TapVk(vk::LControl);
  EXPECT_FALSE(engine().State().chordMode);
  Type("hel ");
  EXPECT_TRUE(engine().State().chordMode);
  Chord("thi");
  EXPECT_EQ(app(), "hello keys ");
}

TEST_F(CompletionTypingTest, AChordPrefixWhileTypingFinishesInChordModeForOneWord) {
  Type("so ");
  Chord("ak");
  EXPECT_EQ(app(), "so ak") << "two keys held together are no chord in Completion Mode";
  Type(" ");
  // Four keys held at once that begin a chord: its letters go, the chord goes on.
  Chord("adfj");
  EXPECT_TRUE(engine().State().chordMode);
  EXPECT_EQ(app(), "so ak ");
  Chord("o");
  EXPECT_EQ(app(), "so ak adjust ");
  EXPECT_FALSE(engine().State().chordMode) << "one word only";
}

struct TToggleCase {
  const char* name;
  bool spaceFirst, releaseFirstKeyFirst;
};

class ToggleKeysTest : public EngineFixture, public ::testing::WithParamInterface<TToggleCase> {
protected:
  void Toggle(char16_t other, uint16_t otherVk) {
    auto downOther = [&] { otherVk ? DownVk(otherVk) : Down(other); };
    auto upOther = [&] { otherVk ? UpVk(otherVk) : Up(other); };
    if (GetParam().spaceFirst) {
      Down(' ');
      downOther();
      if (GetParam().releaseFirstKeyFirst) { Up(' '); upOther(); } else { upOther(); Up(' '); }
    } else {
      downOther();
      Down(' ');
      if (GetParam().releaseFirstKeyFirst) { upOther(); Up(' '); } else { Up(' '); upOther(); }
    }
  }
};

TEST_P(ToggleKeysTest, TabWithSpaceSwitchesTheEngineOffAndOnLeavingTheTextAlone) {
  Type("so");
  Toggle('\t', 0);
  EXPECT_FALSE(engine().State().on);
  EXPECT_EQ(h->tooltip, "Vorn (OFF)");
  Toggle('\t', 0);
  EXPECT_TRUE(engine().State().on);
  EXPECT_EQ(app(), "so");
}

TEST_P(ToggleKeysTest, ShiftWithSpaceTogglesTheModeOnce) {
  Type("so");
  Toggle(0, vk::LShift);
  EXPECT_TRUE(engine().State().chordMode);
  EXPECT_EQ(app(), "so");
  Toggle(0, vk::LShift);
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(app(), "so");
}

INSTANTIATE_TEST_SUITE_P(Orders, ToggleKeysTest,
                         ::testing::Values(TToggleCase{"SpaceFirstReleasedFirst", true, true},
                                           TToggleCase{"SpaceFirstReleasedLast", true, false},
                                           TToggleCase{"OtherFirstReleasedFirst", false, true},
                                           TToggleCase{"OtherFirstReleasedLast", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A back end that can keep the Space of Shift+Space from the application
// keeps it, and nothing is taken back; one that cannot lets it through and
// the engine deletes it.
struct TShortcutHoldCase {
  const char* name;
  bool refused;
};

class ShortcutHoldTest : public EngineFixture, public ::testing::WithParamInterface<TShortcutHoldCase> {};

TEST_P(ShortcutHoldTest, ShiftWithSpaceLeavesTheTextAsItWas) {
  Type("so");
  h->holdRefused = GetParam().refused;
  h->delivered.clear();
  h->output.sent.clear();
  DownVk(vk::LShift);
  Down(' ');
  Up(' ');
  UpVk(vk::LShift);
  EXPECT_TRUE(engine().State().chordMode);
  EXPECT_EQ(app(), "so");
  const bool spaceDelivered = std::any_of(h->delivered.begin(), h->delivered.end(),
                                          [](const TDelivered& d) { return d.vk == vk::Space && d.down; });
  EXPECT_EQ(spaceDelivered, GetParam().refused);
  const bool tookBack = std::any_of(h->output.sent.begin(), h->output.sent.end(),
                                    [](const TSentText& t) { return t.text.find('\b') != std::string::npos; });
  EXPECT_EQ(tookBack, GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(Holds, ShortcutHoldTest,
                         ::testing::Values(TShortcutHoldCase{"Kept", false}, TShortcutHoldCase{"Refused", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key Completion Mode changes or types after, kept by a back end that can
// keep it: the engine types only the final text, taking back nothing of the
// key. One that cannot (X11 in Completion Mode) lets it through and the
// engine takes it back. The application ends up with the same text.
struct TEditedKeyCase {
  const char* name;
  const char* before;  // typed first, a tick after each key
  const char* key;     // then pressed and released
  const char* expected;
  // Backspaces the engine sends when the key was kept, and when it reached
  // the application (the key's own character among them).
  int keptBackspaces, passedBackspaces;
};

class EditedKeyTest : public EngineFixture,
                      public ::testing::WithParamInterface<std::tuple<TEditedKeyCase, bool>> {};

TEST_P(EditedKeyTest, TheApplicationGetsTheFinalTextOnly) {
  const auto& [c, refused] = GetParam();
  h->holdRefused = refused;
  Type(c.before);
  h->delivered.clear();
  h->output.sent.clear();
  Type(c.key);
  EXPECT_EQ(app(), c.expected);
  const uint16_t edited = UsVkOfChar(static_cast<unsigned char>(c.key[0]));
  const bool delivered = std::any_of(h->delivered.begin(), h->delivered.end(),
                                     [&](const TDelivered& d) { return d.vk == edited && d.down; });
  EXPECT_EQ(delivered, refused);
  long backspaces = 0;
  for (const TSentText& t : h->output.sent) backspaces += std::count(t.text.begin(), t.text.end(), '\b');
  EXPECT_EQ(backspaces, refused ? c.passedBackspaces : c.keptBackspaces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditedKeyTest,
    ::testing::Combine(::testing::Values(TEditedKeyCase{"SpaceTakesTheOffer", "hel", " ", "hello ", 0, 1},
                                         TEditedKeyCase{"SpaceTakesThePrediction", "hel ", " ", "hello world ", 0, 1},
                                         TEditedKeyCase{"CapitalAtASentenceStart", "it.", "t", "it. T", 0, 1},
                                         TEditedKeyCase{"CommaTakesTheOffer", "hel", ",", "hello, ", 0, 1},
                                         TEditedKeyCase{"CommaTakesTheBlankBefore", "the ", ",", "the, ", 1, 2},
                                         TEditedKeyCase{"FullStopGetsABlankAfter", "it", ".", "it. ", 0, 0},
                                         TEditedKeyCase{"ApostropheIsTypedAsItIs", "it", "'", "it'", 0, 0}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Refused" : "Kept");
    });

// Keys typed while a kept Space waits for the engine come after the
// offer it takes, not before.
TEST_F(CompletionTypingTest, KeysBehindAKeptKeyFollowItsEdit) {
  Type("hel");
  h->delivered.clear();
  for (char key : std::string(" so")) {
    h->KeyEvent(static_cast<unsigned char>(key), true);
    h->KeyEvent(static_cast<unsigned char>(key), false);
  }
  h->Tick();
  EXPECT_EQ(app(), "hello so");
  EXPECT_TRUE(h->delivered.empty());
}

TEST_F(CompletionTypingTest, ShiftWithSpaceIsRefusedWithoutChords) {
  h->settings.setUseChords(false);
  h->Apply();
  Down(' ');
  DownVk(vk::LShift);
  UpVk(vk::LShift);
  Up(' ');
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_EQ(h->hint.text, "Chord Mode disabled in settings");
}

TEST_F(CompletionTypingTest, ShiftTapOutsideAWordTogglesTheNextCapital) {
  Type("so ");
  TapVk(vk::LShift);
  EXPECT_EQ(h->hint.text, "Capitalise next word ON");
  Type("the ");
  EXPECT_EQ(app(), "so The ");
}

TEST_F(CompletionTypingTest, CapsLockMakesProposalsCapitals) {
  TapVk(vk::Capital);
  Type("hel ");
  EXPECT_EQ(app(), "HELLO ");
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Keys that arrive before the main loop has seen a mode change were judged
// by the old mode at the hook; the engine sets the record straight.
TEST_F(CompletionTypingTest, KeysRightAfterACtrlTapAreNeitherLostNorDoubled) {
  h->KeyEvent(0, true, vk::LControl);
  h->KeyEvent(0, false, vk::LControl);
  for (char c : std::string("thi")) h->KeyEvent(static_cast<unsigned char>(c), true);
  for (char c : std::string("thi")) h->KeyEvent(static_cast<unsigned char>(c), false);
  Ticks(2);
  EXPECT_EQ(app(), "keys ") << "the letters that went through are taken back";

  Start();
  ChordMode();
  h->KeyEvent(0, true, vk::LControl);
  h->KeyEvent(0, false, vk::LControl);
  for (char c : std::string("so ")) {
    h->KeyEvent(static_cast<unsigned char>(c), true);
    h->KeyEvent(static_cast<unsigned char>(c), false);
  }
  Ticks(2);
  EXPECT_EQ(app(), "so ") << "the swallowed letters are typed";
}

// Keys that make no valid syllable, let go in Completion Mode: a
// misschord, never an error out of the engine. (Found by the key-script
// fuzz target: h and b let go before they were pressed, as a key held
// when the engine started is.)
TEST_F(CompletionTypingTest, AnInvalidSyllableLetGoIsAMisschordNotAnError) {
  const std::pair<char16_t, bool> burst[] = {{'o', true},  {'h', false}, {'h', true}, {'b', false},
                                             {'k', true},  {'\'', true}, {';', true}, {'o', false}};
  for (auto [c, down] : burst) h->KeyEvent(c, down);
  h->Tick();
  h->KeyEvent('/', true);
  h->KeyEvent('o', true);
  EXPECT_NO_THROW(Ticks(20));
  for (char16_t c : std::u16string_view(u"hko;'/")) h->KeyEvent(c, false);
  EXPECT_NO_THROW(Ticks(20));
  EXPECT_EQ(engine().State().keysDown, 0);
}

}  // namespace
}  // namespace vorn
