// Switching the engine on and off, the modes, the password guard.
#include "EngineFixture.h"
#include "common/DebugLog.h"

namespace vorn {
namespace {

using ModesTest = EngineFixture;

// Toggling off drops the pending prefix and stops swallowing Tab and Escape with it, unchecks
// enable and shows "Vorn OFF". Toggling back on starts in Completion Mode, not the Chord Mode it
// left, with no finished syllables kept from the prefix.
TEST_F(ModesTest, SwitchingOffInChordModeComesBackInCompletionModeWithNothingPending) {
  ChordMode();
  Chord("w");  // a pending prefix
  EXPECT_TRUE(h->keys.Policy().tabEsc);
  engine().ToggleOnOff();
  EXPECT_FALSE(engine().State().on);
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_FALSE(h->keys.Policy().tabEsc);
  EXPECT_FALSE(h->enableChecked);
  EXPECT_EQ(h->hint.text, "Vorn OFF");
  engine().ToggleOnOff();
  EXPECT_TRUE(engine().State().on);
  EXPECT_FALSE(engine().State().chordMode);
  EXPECT_TRUE(engine().State().finishedSyllables.empty());
  EXPECT_EQ(h->tooltip, "Vorn (ON)");
  EXPECT_EQ(h->hint.text, "Vorn ON");
}

// While off, typed keys reach the application unchanged. A request for Chord Mode is refused with
// the hint "Vorn is OFF" and leaves the mode as it was.
TEST_F(ModesTest, WhileOffKeysPassUntouched) {
  engine().SwitchOff("Vorn OFF");
  Type("hel ");
  EXPECT_EQ(app(), "hel ");
  engine().ToggleChordMode();
  EXPECT_EQ(h->hint.text, "Vorn is OFF");
  EXPECT_FALSE(engine().State().chordMode);
}

// The fixture never switched to Chord Mode, so SetChordMode(false, true) asks for the mode already
// set. After the log timer runs, the log must hold nothing from the request and the hint call
// count must not grow. LogEnabled is shared state, so it is set back to false at the end.
TEST_F(ModesTest, SettingTheSameModeShowsAndLogsNothing) {
  LogEnabled = true;
  LogLevels = LogBit(logcat::Decisions);
  h->tmLogTimer();
  const size_t hintCalls = h->hint.calls.size();
  engine().SetChordMode(false, true);
  h->tmLogTimer();
  EXPECT_TRUE(h->log.empty());
  EXPECT_EQ(h->hint.calls.size(), hintCalls);
  LogEnabled = false;
}

// Tab and Escape are only taken from the application while something could use them. Typing "hel"
// raises an offer, and the blank ends the word and the offer, which releases the two keys again.
TEST_F(ModesTest, TabAndEscapeAreSwallowedOnlyOverAnOfferOrAPendingChord) {
  EXPECT_FALSE(h->keys.Policy().tabEsc);
  Type("hel");
  EXPECT_TRUE(h->keys.Policy().tabEsc);
  Type(" ");
  EXPECT_FALSE(h->keys.Policy().tabEsc);
}

// BeginPlainTyping reports whether the engine was on and switches it off. EndPlainTyping restores
// only what it is given, so an engine already switched off stays off after the pair.
TEST_F(ModesTest, PlainTypingDialogsSwitchTheEngineOffAndBackOn) {
  Type("hel");
  EXPECT_EQ(engine().ProposedWord(), "hel");
  const bool wasOn = engine().BeginPlainTyping();
  EXPECT_TRUE(wasOn);
  EXPECT_FALSE(engine().State().on);
  engine().EndPlainTyping(wasOn);
  EXPECT_TRUE(engine().State().on);
  engine().SwitchOff("");
  EXPECT_FALSE(engine().BeginPlainTyping());
  engine().EndPlainTyping(false);
  EXPECT_FALSE(engine().State().on);
}

// Tab with Space or Enter switches the engine on or off once, in either
// order, and takes back what the two keys typed.
struct TToggleCase {
  const char* name;
  // first is pressed before second and released after it, so each case is a nested chord of Tab
  // with Space or Enter.
  char16_t first, second;
  // When startOn is false the engine is switched off after "so ", so the same chord is checked
  // turning the engine on.
  bool startOn;
};

// Lets gtest print a failing parameter by its name rather than its raw bytes.
void PrintTo(const TToggleCase& c, std::ostream* os) { *os << c.name; }

class ToggleTable : public ModesTest, public ::testing::WithParamInterface<TToggleCase> {};

// The text is read after "so " and any switch-off, so the comparison covers only what the two keys
// did. Each chord must flip the on state exactly once and leave the application text as it was.
TEST_P(ToggleTable, SwitchesOnceAndLeavesTheTextAsItWas) {
  const TToggleCase& c = GetParam();
  Type("so ");
  if (!c.startOn) engine().SwitchOff("");
  const std::string before = app();
  Down(c.first);
  Down(c.second);
  Up(c.second);
  Up(c.first);
  EXPECT_EQ(engine().State().on, !c.startOn);
  EXPECT_EQ(app(), before);
}

INSTANTIATE_TEST_SUITE_P(, ToggleTable,
                         ::testing::Values(TToggleCase{"TabSpaceOff", '\t', ' ', true},
                                           TToggleCase{"SpaceTabOff", ' ', '\t', true},
                                           TToggleCase{"TabEnterOff", '\t', '\r', true},
                                           TToggleCase{"EnterTabOff", '\r', '\t', true},
                                           TToggleCase{"TabSpaceOn", '\t', ' ', false},
                                           TToggleCase{"SpaceTabOn", ' ', '\t', false},
                                           TToggleCase{"TabEnterOn", '\t', '\r', false},
                                           TToggleCase{"EnterTabOn", '\r', '\t', false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TTitleCase {
  const char* title;
  bool password;
};

class PasswordTitleTest : public ModesTest, public ::testing::WithParamInterface<TTitleCase> {};

// The title is set before typing "a", and passwordMode after that key must match the expected
// flag. The list mixes casings and spaced forms that must match with titles such as "Pinterest -
// Browser" and "Spinning tops", which contain "pin" but must stay false.
TEST_P(PasswordTitleTest, DefaultPatternCoversPromptsInAnyCase) {
  h->windows.title = GetParam().title;
  Type("a");
  EXPECT_EQ(engine().State().passwordMode, GetParam().password) << GetParam().title;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PasswordTitleTest,
    ::testing::Values(TTitleCase{"Password", true}, TTitleCase{"Enter password", true}, TTitleCase{"Log in", true},
                      TTitleCase{"Login", true}, TTitleCase{"LogIn", true}, TTitleCase{"Sign in", true},
                      TTitleCase{"signin", true}, TTitleCase{"Windows Security", true}, TTitleCase{"login", true},
                      TTitleCase{"LOGIN", true}, TTitleCase{"PASSWORD", true},
                      TTitleCase{"[sudo] password for ann", true}, TTitleCase{"sudo apt upgrade", true},
                      TTitleCase{"Authentication Required", true}, TTitleCase{"AUTHENTICATE", true},
                      TTitleCase{"Enter passphrase for key id_ed25519", true}, TTitleCase{"Unlock Keyring", true},
                      TTitleCase{"unlock", true}, TTitleCase{"Default keyring", true}, TTitleCase{"Enter PIN", true},
                      TTitleCase{"pin:", true}, TTitleCase{"Untitled - Notepad", false},
                      TTitleCase{"Pinterest - Browser", false}, TTitleCase{"Spinning tops", false},
                      TTitleCase{"pseudonym.txt", false}, TTitleCase{"Terminal", false}));

// With every key-logging category on, the password title is set before "h", so the engine is off
// from that very key and the text model learns nothing. The log may carry neither the raw
// virtual-key field, the quoted letter nor the checked key-code line, and ToggleOnOff is refused
// while the window is in front. A plain title then brings the engine back in edit mode and
// Completion Mode, although Chord Mode was on before.
TEST_F(ModesTest, APasswordWindowGetsEveryKeyAsPressedAndTheEngineComesBackAfter) {
  LogEnabled = true;
  LogLevels = LogBit(logcat::KeyHook) | LogBit(logcat::KeySteps) | LogBit(logcat::TypedChars) | LogBit(logcat::Decisions);
  ChordMode();
  h->windows.title = "Enter password";
  Type("h");  // judged when the key happens: already a password key
  EXPECT_FALSE(engine().State().on);
  EXPECT_EQ(h->hint.text, "Vorn OFF (Disabled in this window)");
  EXPECT_TRUE(h->replacer.typingPassword()) << "the text model learns nothing here";
  Type("el ");
  EXPECT_EQ(app(), "hel ");
  h->tmLogTimer();
  ASSERT_FALSE(h->log.empty());
  for (const std::string& l : h->log) {
    EXPECT_EQ(l.find("hk.wVk"), std::string::npos) << l;
    EXPECT_EQ(l.find("\"h\""), std::string::npos) << l;
    EXPECT_EQ(l.find("key.vk: 72"), std::string::npos) << l;
  }
  engine().ToggleOnOff();
  EXPECT_FALSE(engine().State().on);
  EXPECT_EQ(h->hint.text, "Vorn cannot be enabled when entering a password");

  h->windows.title = "Untitled - Notepad";
  Type("x");
  EXPECT_TRUE(engine().State().on);
  EXPECT_TRUE(engine().State().editMode);
  EXPECT_FALSE(engine().State().chordMode) << "the engine comes back in Completion Mode";
  EXPECT_FALSE(h->replacer.typingPassword());
  LogEnabled = false;
}

// desktopSaysPassword overrides a harmless title. The chord "thi" and then "p2" arrive as pressed,
// with no chord word and no raw key field in the log. Once the flag clears, the next key brings
// the engine back on.
TEST_F(ModesTest, WhatTheDesktopSaysMakesPasswordKeysWhateverTheTitle) {
  LogEnabled = true;
  LogLevels = LogBit(logcat::KeyHook) | LogBit(logcat::KeySteps) | LogBit(logcat::TypedChars) | LogBit(logcat::Decisions);
  h->tmLogTimer();  // what earlier tests left in the log
  h->log.clear();
  ChordMode();
  h->windows.title = "Terminal";
  h->windows.desktopSaysPassword = true;  // a grab, a lock or a password field
  Chord("thi");
  Type("p2");
  EXPECT_EQ(app(), "thip2") << "the keys as pressed, no chord's word";
  h->tmLogTimer();
  for (const std::string& l : h->log) EXPECT_EQ(l.find("hk.wVk"), std::string::npos) << l;
  LogEnabled = false;
  h->windows.desktopSaysPassword = false;
  Type("a");
  EXPECT_TRUE(engine().State().on) << "normal operation comes back";
}

// All six events are queued while the title reads "Password", and only then do the title and
// focusChanged change, before any tick. The keys must still reach the prompt as pressed, with no
// raw key lines logged. Typing "a" under "Editor" afterwards must clear passwordMode.
TEST_F(ModesTest, KeysAreJudgedByTheWindowInFrontWhenTheyHappened) {
  LogEnabled = true;
  LogLevels = LogBit(logcat::KeyHook) | LogBit(logcat::KeySteps) | LogBit(logcat::TypedChars);
  h->tmLogTimer();  // what earlier tests left in the log
  h->log.clear();
  ChordMode();
  // Alt+Tab into a prompt, typing at once, and back: all before the engine's next tick.
  h->windows.title = "Password";
  for (char16_t c : {u't', u'h', u'i'}) h->KeyEvent(c, true);
  for (char16_t c : {u't', u'h', u'i'}) h->KeyEvent(c, false);
  h->windows.title = "Editor";
  h->windows.focusChanged = true;
  Ticks(3);
  EXPECT_EQ(app(), "thi") << "the prompt gets the keys as pressed";
  h->tmLogTimer();
  for (const std::string& l : h->log) {
    EXPECT_EQ(l.find("hk.wVk"), std::string::npos) << l;
    EXPECT_EQ(l.find("key.vk: 84"), std::string::npos) << l;
  }
  LogEnabled = false;
  Type("a");
  EXPECT_FALSE(engine().State().passwordMode) << "the editor's keys are its own again";
}

// The user switched the engine off before the password window appeared. After "Password" and then
// "Editor", it must still be off.
TEST_F(ModesTest, AnEngineSwitchedOffByTheUserStaysOffAfterAPasswordWindow) {
  engine().SwitchOff("Vorn OFF");
  h->windows.title = "Password";
  Type("a");
  h->windows.title = "Editor";
  Type("b");
  EXPECT_FALSE(engine().State().on);
}

struct TPatternCase {
  const char* pattern;
  const char* title;
  bool password;
};

class UserPatternTest : public ModesTest, public ::testing::WithParamInterface<TPatternCase> {};

// The user's pattern replaces the default: "Bank" matches a bank title but not "Password". No case
// may raise a message box in the shell.
TEST_P(UserPatternTest, ReplacesTheDefaultAndFailsClosed) {
  h->settings.setPasswordTitleRegex(GetParam().pattern);
  h->windows.title = GetParam().title;
  Type("ab");
  EXPECT_EQ(engine().State().passwordMode, GetParam().password) << GetParam().pattern << " / " << GetParam().title;
  EXPECT_TRUE(h->shell.messages.empty()) << "no box: the options page shows what is wrong";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, UserPatternTest,
    ::testing::Values(TPatternCase{"Bank", "My Bank - Browser", true}, TPatternCase{"Bank", "Password", false},
                      // invalid: the built-in pattern stands in
                      TPatternCase{"(unclosed", "Password", true}, TPatternCase{"(unclosed", "Editor", false},
                      // the match limit is reached: counts as a match
                      TPatternCase{"(a+)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
                      TPatternCase{"(a+)+$", "Editor", false}));

// An empty result means the pattern is usable, and a failure names the problem and its offset. For
// the nine-character "bank|(pay" that offset is 9, the end of the pattern, where the closing
// parenthesis is missing.
TEST(PasswordPatternError, SaysWhyAndWhereAPatternIsUnusable) {
  EXPECT_EQ(PasswordPatternError(DefaultPasswordTitleRegex), "");
  EXPECT_EQ(PasswordPatternError("(?i)bank|paypal"), "");
  const std::string error = PasswordPatternError("bank|(pay");
  EXPECT_NE(error.find("missing closing parenthesis"), std::string::npos) << error;
  EXPECT_NE(error.find("offset 9"), std::string::npos) << error;
}

// While holdRefused is set, t, h and i stay the application's letters and no syllable is recorded.
// Once it is cleared, the same chord adds "keys " after them.
TEST_F(ModesTest, AKeyTheKeyboardCouldNotHoldIsTheApplicationsLetter) {
  ChordMode();
  h->holdRefused = true;
  Chord("thi");
  EXPECT_EQ(app(), "thi") << "no chord's word typed over the letters";
  EXPECT_TRUE(engine().State().finishedSyllables.empty());
  h->holdRefused = false;
  Chord("thi");
  EXPECT_EQ(app(), "thikeys ");
}

}  // namespace
}  // namespace vorn
