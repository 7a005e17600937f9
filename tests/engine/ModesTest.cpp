// Switching the engine on and off, the modes, the password guard.
#include "EngineFixture.h"
#include "common/ComplUtils.h"

namespace vorn {
namespace {

using ModesTest = EngineFixture;

TEST_F(ModesTest, SwitchingOffInChordModeComesBackInCompletionModeWithNothingPending) {
  ChordMode();
  Chord("w");  // a pending prefix
  EXPECT_TRUE(swallowTabEsc.load());
  engine().ToggleOnOff();
  EXPECT_FALSE(engine().freplaceOn);
  EXPECT_FALSE(engine().fchordMode);
  EXPECT_FALSE(swallowTabEsc.load());
  EXPECT_FALSE(h->enableChecked);
  EXPECT_EQ(h->hint.text, "Vorn OFF");
  engine().ToggleOnOff();
  EXPECT_TRUE(engine().freplaceOn);
  EXPECT_FALSE(engine().fchordMode);
  EXPECT_TRUE(engine().fPrevChords.empty());
  EXPECT_EQ(h->tooltip, "Vorn (ON)");
  EXPECT_EQ(h->hint.text, "Vorn ON");
}

TEST_F(ModesTest, WhileOffKeysPassUntouched) {
  engine().SwitchOff("Vorn OFF");
  Type("hel ");
  EXPECT_EQ(app(), "hel ");
  engine().ToggleChordMode();
  EXPECT_EQ(h->hint.text, "Vorn is OFF");
  EXPECT_FALSE(engine().fchordMode);
}

TEST_F(ModesTest, SettingTheSameModeShowsAndLogsNothing) {
  LogEnabled = true;
  LogLevels = LogBit(9);
  h->tmLogTimer();
  const size_t hintCalls = h->hint.calls.size();
  engine().SetChordMode(false, true);
  h->tmLogTimer();
  EXPECT_TRUE(h->log.empty());
  EXPECT_EQ(h->hint.calls.size(), hintCalls);
  LogEnabled = false;
}

TEST_F(ModesTest, TabAndEscapeAreSwallowedOnlyOverAnOfferOrAPendingChord) {
  EXPECT_FALSE(swallowTabEsc.load());
  Type("hel");
  EXPECT_TRUE(swallowTabEsc.load());
  Type(" ");
  EXPECT_FALSE(swallowTabEsc.load());
}

TEST_F(ModesTest, PlainTypingDialogsSwitchTheEngineOffAndBackOn) {
  Type("hel");
  EXPECT_EQ(engine().ProposedWord(), "hel");
  const bool wasOn = engine().BeginPlainTyping();
  EXPECT_TRUE(wasOn);
  EXPECT_FALSE(engine().freplaceOn);
  engine().EndPlainTyping(wasOn);
  EXPECT_TRUE(engine().freplaceOn);
  engine().SwitchOff("");
  EXPECT_FALSE(engine().BeginPlainTyping());
  engine().EndPlainTyping(false);
  EXPECT_FALSE(engine().freplaceOn);
}

// Tab with Space or Enter switches the engine on or off once, in either
// order, and takes back what the two keys typed.
struct TToggleCase {
  const char* name;
  char16_t first, second;
  bool startOn;
};

void PrintTo(const TToggleCase& c, std::ostream* os) { *os << c.name; }

class ToggleTable : public ModesTest, public ::testing::WithParamInterface<TToggleCase> {};

TEST_P(ToggleTable, SwitchesOnceAndLeavesTheTextAsItWas) {
  const TToggleCase& c = GetParam();
  Type("so ");
  if (!c.startOn) engine().SwitchOff("");
  const std::string before = app();
  Down(c.first);
  Down(c.second);
  Up(c.second);
  Up(c.first);
  EXPECT_EQ(engine().freplaceOn, !c.startOn);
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

TEST_P(PasswordTitleTest, DefaultPatternIsCaseSensitive) {
  h->windows.title = GetParam().title;
  Type("a");
  EXPECT_EQ(engine().fpasswordModeON, GetParam().password) << GetParam().title;
}

INSTANTIATE_TEST_SUITE_P(Titles, PasswordTitleTest,
                         ::testing::Values(TTitleCase{"Password", true}, TTitleCase{"Enter password", true},
                                           TTitleCase{"Log in", true}, TTitleCase{"Login", true},
                                           TTitleCase{"LogIn", true}, TTitleCase{"Sign in", true},
                                           TTitleCase{"signin", true}, TTitleCase{"Windows Security", true},
                                           TTitleCase{"login", false}, TTitleCase{"LOGIN", false},
                                           TTitleCase{"PASSWORD", false}, TTitleCase{"Untitled - Notepad", false}));

TEST_F(ModesTest, APasswordWindowGetsEveryKeyUnchangedAndTheEngineComesBackAfter) {
  LogEnabled = true;
  LogLevels = LogBit(3) | LogBit(4) | LogBit(5) | LogBit(9);
  ChordMode();
  h->windows.title = "Enter password";
  Type("h");  // the guard acts at the first tick with keys
  EXPECT_FALSE(engine().freplaceOn);
  EXPECT_EQ(h->hint.text, "Vorn OFF (Disabled in this window)");
  EXPECT_TRUE(h->replacer.typingPassword()) << "the text model learns nothing here";
  h->tmLogTimer();
  h->log.clear();
  Type("el ");
  EXPECT_EQ(app(), "hel ") << "the key swallowed before the guard acted is typed too";
  h->tmLogTimer();
  ASSERT_FALSE(h->log.empty());
  for (const std::string& l : h->log) {
    EXPECT_EQ(l.find("hk.wVk"), std::string::npos) << l;
    EXPECT_EQ(l.find("\"h\""), std::string::npos) << l;
    EXPECT_EQ(l.find("key.vk: 72"), std::string::npos) << l;
  }
  engine().ToggleOnOff();
  EXPECT_FALSE(engine().freplaceOn);
  EXPECT_EQ(h->hint.text, "Vorn cannot be enabled when entering a password");

  h->windows.title = "Untitled - Notepad";
  Type("x");
  EXPECT_TRUE(engine().freplaceOn);
  EXPECT_TRUE(engine().feditMode);
  EXPECT_FALSE(engine().fchordMode) << "the engine comes back in Completion Mode";
  EXPECT_FALSE(h->replacer.typingPassword());
  LogEnabled = false;
}

TEST_F(ModesTest, AnEngineSwitchedOffByTheUserStaysOffAfterAPasswordWindow) {
  engine().SwitchOff("Vorn OFF");
  h->windows.title = "Password";
  Type("a");
  h->windows.title = "Editor";
  Type("b");
  EXPECT_FALSE(engine().freplaceOn);
}

TEST_F(ModesTest, AnInvalidUserPatternIsReportedOnceAndTheDefaultStandsIn) {
  h->settings.setPasswordTitleRegex("(unclosed");
  h->windows.title = "Password";
  Type("ab");
  EXPECT_TRUE(engine().fpasswordModeON);
  ASSERT_EQ(h->shell.messages.size(), 1u);
  EXPECT_NE(h->shell.messages[0].text.find("(unclosed"), std::string::npos);
  h->settings.setPasswordTitleRegex("Bank");
  h->windows.title = "My Bank - Browser";
  Type("c");
  EXPECT_TRUE(engine().fpasswordModeON);
  h->windows.title = "Password";
  Type("d");
  EXPECT_FALSE(engine().fpasswordModeON) << "the user's pattern replaces the default entirely";
}

}  // namespace
}  // namespace vorn
