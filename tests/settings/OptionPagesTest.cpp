// The option pages generated from the program's settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessPages.h"
#include "SettingsTesting.h"
#include "common/Errors.h"
#include "settings/VornSettings.h"

namespace vorn {
namespace {

// Anchor sets used in the expected rows: plain left-top, and left-top-right for the spin and edit
// boxes.
constexpr TAnchors kLT = akLeft | akTop;
constexpr TAnchors kLTR = akLeft | akTop | akRight;

// One expected control: its name, position, width and anchors, and its caption where it has one.
struct TRow {
  const char* name;
  int left, top, width;
  TAnchors anchors;
  const char* caption;  // of labels and check boxes
};

std::string Caption(const THeadlessControl& c) {
  if (const auto* label = dynamic_cast<const THeadlessLabel*>(&c)) return label->caption;
  if (const auto* box = dynamic_cast<const THeadlessCheckBox*>(&c)) return box->caption;
  // Spin and edit boxes have no caption, so their rows expect "".
  return "";
}

void ExpectRows(const THeadlessSheet& sheet, const std::vector<TRow>& rows) {
  SCOPED_TRACE(sheet.caption);
  // ASSERT stops the test before the loop could index past the shorter list.
  ASSERT_EQ(sheet.controls.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const THeadlessControl& c = *sheet.controls[i];
    const TRow& r = rows[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.left, r.left);
    EXPECT_EQ(c.top, r.top);
    EXPECT_EQ(c.width, r.width);
    EXPECT_EQ(c.anchors, r.anchors);
    EXPECT_EQ(Caption(c), r.caption);
  }
}

class OptionPages : public ::testing::Test {
protected:
  OptionPages() {
    // Counts OnChanged calls and records the font size stored at that moment, showing the setting
    // is already updated when the handler runs.
    settings.OnChanged = [this](TStreamSettings*) {
      ++changedCalls;
      fontSizeSeen = settings.FontSize();
    };
  }
  TTempDir dir;
  TVornSettings settings;
  // Two designed pages, so the tests can see the generated pages go in front of them.
  THeadlessPages pages{{"About", "Debug Log"}};
  int changedCalls = 0;
  int fontSizeSeen = -1;
};

// Generated pages are named tsOpt3 to tsOpt0 in page order, so tsOpt0 (Chords) sits just before
// the designed pages. The active page is the first, Completion. Creating the controls neither
// marks a change nor calls OnChanged.
TEST_F(OptionPages, FourPagesInFrontOfTheDesignedOnesWithCompletionActive) {
  settings.CreateContControls(&pages);
  EXPECT_EQ(pages.Captions(),
            (std::vector<std::string>{"Completion", "Advanced", "Interface", "Chords", "About", "Debug Log"}));
  std::vector<std::string> names;
  for (const auto& p : pages.pages) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"tsOpt3", "tsOpt2", "tsOpt1", "tsOpt0", "", ""}));
  EXPECT_EQ(pages.activePage, 0);
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(changedCalls, 0);
}

// Example from tsOpt0: the check box sits at 5 and, being 17 high, puts the next row at 5 + 17 + 5
// = 27. The spin edit sits at 27 and its label at 27 + 4 = 31. The spin edit is 21 high, so the
// next row is at 27 + 21 + 5 = 53. Labels and check boxes sit at left 10 and width 190. Spin edits
// sit at 186 and width 50, the edit box is 125 wide, and both are anchored right.
TEST_F(OptionPages, RowsFollowPropertyOrderEachTheControlsHeightPlusFiveLower) {
  settings.CreateContControls(&pages);
  // Heights: label 13, check box 17, spin edit and edit box 21; a label is
  // moved down by (21 - 13) / 2 to stand centred on its control.
  ExpectRows(pages.Sheet("tsOpt0"), {
                                        {"cbUseChords", 10, 5, 190, kLT, "Use Chords"},
                                        {"lblAllowedMischords", 10, 31, 190, kLT, "Allowed Mischords"},
                                        {"spAllowedMischords", 186, 27, 50, kLTR, ""},
                                        {"cbShowChordHints", 10, 53, 190, kLT, "Show Chord Hints"},
                                        {"cbChordsByKeyPosition", 10, 75, 190, kLT, "Chords By Key Position"},
                                    });
  ExpectRows(pages.Sheet("tsOpt1"), {
                                        {"cbEnableProfilingOnStart", 10, 5, 190, kLT, "Enable Profiling On Start"},
                                        {"lblFontSize", 10, 31, 190, kLT, "Font Size"},
                                        {"spFontSize", 186, 27, 50, kLTR, ""},
                                        {"cbEnableTransparentEffects", 10, 53, 190, kLT, "Enable Transparent Effects"},
                                        {"lblTransparency", 10, 79, 190, kLT, "Transparency"},
                                        {"spTransparency", 186, 75, 50, kLTR, ""},
                                        {"cbMonochrome", 10, 101, 190, kLT, "Monochrome"},
                                        {"cbHintAtBottomOfScreen", 10, 123, 190, kLT, "Hint At Bottom Of Screen"},
                                        {"cbStartVornWhenILogIn", 10, 145, 190, kLT, "Start Vorn When I Log In"},
                                    });
  ExpectRows(pages.Sheet("tsOpt2"), {
                                        {"cbFixCase", 10, 5, 190, kLT, "Fix Case"},
                                        {"lblPasswordTitleRegex", 10, 31, 190, kLT, "Password Title Regex"},
                                        {"editPasswordTitleRegex", 186, 27, 125, kLTR, ""},
                                    });
  ExpectRows(pages.Sheet("tsOpt3"), {
                                        {"cbCompletionEnabled", 10, 5, 190, kLT, "Completion Enabled"},
                                        {"cbShowFullWords", 10, 27, 190, kLT, "Show Full Words"},
                                        {"cbShowTypos", 10, 49, 190, kLT, "Show Typos"},
                                        {"cbUseShortHints", 10, 71, 190, kLT, "Use Short Hints"},
                                        {"cbShowAdvancedCompletionHints", 10, 93, 190, kLT,
                                         "Show Advanced Completion Hints"},
                                        {"cbPredictiveTextEnabled", 10, 115, 190, kLT, "Predictive Text Enabled"},
                                    });
  // Every integer setting shown here gets the range 0..255.
  for (const char* spin : {"spAllowedMischords", "spFontSize", "spTransparency"}) {
    EXPECT_EQ(pages.Control<THeadlessSpinEdit>(spin).minValue, 0) << spin;
    EXPECT_EQ(pages.Control<THeadlessSpinEdit>(spin).maxValue, 255) << spin;
  }
}

// The rows come from the controls' own heights; a label taller than its
// control moves up, by the difference halved toward zero.
TEST(OptionPageLayout, RowsFollowTheHeightsTheControlsReport) {
  // Example for the last case: the check box at 5 is 25 high, so the spin row is at 35. The label
  // is at 35 + (30 - 15) / 2 = 42, and the next row is at 35 + 30 + 5 = 70.
  struct Case { TControlHeights heights; int labelTop, spinTop, nextTop; };
  const Case cases[] = {
      {{13, 17, 21, 21}, 31, 27, 53},
      {{14, 20, 21, 21}, 33, 30, 56},  // (21 - 14) / 2 = 3
      {{24, 20, 21, 21}, 29, 30, 56},  // (21 - 24) / 2 = -1
      {{15, 25, 30, 30}, 42, 35, 70},
  };
  for (const Case& c : cases) {
    TVornSettings settings;
    THeadlessPages pages({}, c.heights);
    settings.CreateContControls(&pages);
    SCOPED_TRACE(c.heights.label);
    EXPECT_EQ(pages.Control<THeadlessCheckBox>("cbEnableProfilingOnStart").top, 5);
    EXPECT_EQ(pages.Control<THeadlessLabel>("lblFontSize").top, c.labelTop);
    EXPECT_EQ(pages.Control<THeadlessSpinEdit>("spFontSize").top, c.spinTop);
    EXPECT_EQ(pages.Control<THeadlessCheckBox>("cbEnableTransparentEffects").top, c.nextTop);
  }
}

// A font size of 300 is shown unclamped when the controls are created, unlike the file read below.
// Filling the controls calls OnChanged zero times.
TEST_F(OptionPages, ControlsStartWithTheValuesAndTheFirstIntegerIsNotLimited) {
  settings.setUseChords(true);
  settings.setFontSize(300);
  settings.setPasswordTitleRegex("pw");
  settings.CreateContControls(&pages);
  EXPECT_TRUE(pages.Control<THeadlessCheckBox>("cbUseChords").checked);
  EXPECT_FALSE(pages.Control<THeadlessCheckBox>("cbFixCase").checked);
  EXPECT_EQ(pages.Control<THeadlessSpinEdit>("spFontSize").text, "300");
  EXPECT_EQ(pages.Control<THeadlessEditBox>("editPasswordTitleRegex").text, "pw");
  EXPECT_EQ(changedCalls, 0);
}

// Reading the file updates the existing controls but counts as no change.
TEST_F(OptionPages, ReadingTheFileFillsTheControlsWithoutAChange) {
  settings.CreateContControls(&pages);
  settings.ReadSettingsState(SettingsFixture("example.ini"));
  EXPECT_TRUE(pages.Control<THeadlessCheckBox>("cbUseChords").checked);
  EXPECT_EQ(pages.Control<THeadlessSpinEdit>("spAllowedMischords").text, "1");
  EXPECT_EQ(pages.Control<THeadlessSpinEdit>("spTransparency").text, "40");
  EXPECT_EQ(pages.Control<THeadlessEditBox>("editPasswordTitleRegex").text, "(?i)pass(word|phrase)");
  EXPECT_TRUE(pages.Control<THeadlessCheckBox>("cbPredictiveTextEnabled").checked);
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(changedCalls, 0);
}

// One click causes one OnChanged call and marks the settings changed.
TEST_F(OptionPages, TickingACheckBoxChangesOnce) {
  settings.CreateContControls(&pages);
  pages.Control<THeadlessCheckBox>("cbShowTypos").Click();
  EXPECT_TRUE(settings.ShowTypos());
  EXPECT_TRUE(settings.Changed());
  EXPECT_EQ(changedCalls, 1);
}

// A value of 300 read from the file is displayed as 255 while the setting keeps 300. Any edit then
// copies every control back, so FontSize becomes 255, and the handler already sees 255.
TEST_F(OptionPages, AStoredIntegerAboveTheRangeIsShownLimitedAndKeptUntilAnEdit) {
  settings.CreateContControls(&pages);
  settings.ReadSettingsState(dir.write("options.ini", "[Interface]\nFontSize=300\n"));
  EXPECT_EQ(pages.Control<THeadlessSpinEdit>("spFontSize").text, "255");
  EXPECT_EQ(settings.FontSize(), 300);
  pages.Control<THeadlessCheckBox>("cbMonochrome").Click();
  EXPECT_EQ(settings.FontSize(), 255);
  EXPECT_EQ(fontSizeSeen, 255);
}

// Each keystroke stores at once. "abc" and "" store 0 because the spin edit reads unreadable text
// as its minimum, giving six changes. Typing "300" adds a seventh, and leaving rewrites it to
// "255", firing an eighth.
TEST_F(OptionPages, TypingIntoASpinEditStoresEachTextAndLeavingLimitsIt) {
  settings.CreateContControls(&pages);
  auto& spin = pages.Control<THeadlessSpinEdit>("spFontSize");
  struct Step { const char* typed; int stored; };
  for (const Step& s : {Step{"3", 3}, Step{"30", 30}, Step{"300", 300}, Step{"abc", 0}, Step{"", 0}, Step{"12", 12}}) {
    spin.Type(s.typed);
    EXPECT_EQ(settings.FontSize(), s.stored) << s.typed;
    EXPECT_EQ(fontSizeSeen, s.stored) << s.typed;
  }
  EXPECT_EQ(changedCalls, 6);
  spin.Type("300");
  spin.LeaveFocus();
  EXPECT_EQ(spin.text, "255");
  EXPECT_EQ(settings.FontSize(), 255);
  EXPECT_EQ(changedCalls, 8);
}

TEST_F(OptionPages, TypingIntoAnEditBoxStoresTheText) {
  settings.CreateContControls(&pages);
  pages.Control<THeadlessEditBox>("editPasswordTitleRegex").Type("(?i)secret");
  EXPECT_EQ(settings.PasswordTitleRegex(), "(?i)secret");
  EXPECT_EQ(changedCalls, 1);
}

// The check runs on the stored text when the controls are created and again on each edit. The
// verdict is shown beside the box, but the text is stored even when the check fails.
TEST_F(OptionPages, AnEditBoxWithACheckShowsItsVerdictBesideItAsItIsTyped) {
  settings.setPasswordTitleRegex("(");
  settings.SetTextCheck("PasswordTitleRegex", [](const std::string& t) {
    return std::count(t.begin(), t.end(), '(') > std::count(t.begin(), t.end(), ')') ? "missing )" : "";
  });
  settings.CreateContControls(&pages);
  auto& edit = pages.Control<THeadlessEditBox>("editPasswordTitleRegex");
  EXPECT_EQ(edit.error, "missing )") << "the stored text is checked at once";
  for (const auto& [typed, error] : {std::pair{"(a", "missing )"}, std::pair{"(a)", ""}, std::pair{"(a)(", "missing )"}}) {
    edit.Type(typed);
    EXPECT_EQ(edit.error, error) << typed;
    EXPECT_EQ(settings.PasswordTitleRegex(), typed) << "kept as typed";
  }
}

// An edit to one control copies all of them. FixCase, set directly, falls back to its unticked
// box, and spin text changed without an event (77) is picked up.
TEST_F(OptionPages, AnEditCopiesEveryControlIntoItsSetting) {
  settings.CreateContControls(&pages);
  // Set behind the pages' back: only the next edit brings them over.
  settings.setFixCase(true);
  pages.Control<THeadlessSpinEdit>("spTransparency").text = "77";
  pages.Control<THeadlessCheckBox>("cbUseChords").Click();
  EXPECT_FALSE(settings.FixCase());
  EXPECT_EQ(settings.Transparency(), 77);
  EXPECT_TRUE(settings.UseChords());
}

// Saving first copies the controls into the settings, without firing OnChanged.
TEST_F(OptionPages, SavingTakesTheControlsValuesFirst) {
  settings.CreateContControls(&pages);
  pages.Control<THeadlessCheckBox>("cbMonochrome").checked = true;
  pages.Control<THeadlessEditBox>("editPasswordTitleRegex").text = "typed";
  settings.SaveSettingsState(dir.file("options.ini"));
  EXPECT_TRUE(settings.Monochrome());
  const std::string saved = dir.read("options.ini");
  EXPECT_NE(saved.find("Monochrome=True\n"), std::string::npos);
  EXPECT_NE(saved.find("PasswordTitleRegex=typed\n"), std::string::npos);
  EXPECT_EQ(changedCalls, 0);
}

// With raiseOnBadText, Value throws on "x". The edit then neither marks a change nor calls the
// handler, and the throw does not escape Type. The next readable text is stored normally.
TEST_F(OptionPages, AControlThatCannotBeReadLeavesChangedAlone) {
  settings.CreateContControls(&pages);
  auto& spin = pages.Control<THeadlessSpinEdit>("spTransparency");
  spin.raiseOnBadText = true;
  spin.Type("x");
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(changedCalls, 0);
  spin.Type("9");
  EXPECT_EQ(settings.Transparency(), 9);
  EXPECT_EQ(changedCalls, 1);
}

// Before any pages exist the call does nothing. Afterwards, LatestVersion, Changed, an unknown
// name and a control's own name all raise EAssertion.
TEST_F(OptionPages, SetCntlEnabledReachesOnlyShownProperties) {
  settings.SetCntlEnabled("AllowedMischords", false);  // no pages yet: nothing to do
  settings.CreateContControls(&pages);
  settings.SetCntlEnabled("AllowedMischords", false);
  EXPECT_FALSE(pages.Control<THeadlessSpinEdit>("spAllowedMischords").enabled);
  settings.SetCntlEnabled("AllowedMischords", true);
  EXPECT_TRUE(pages.Control<THeadlessSpinEdit>("spAllowedMischords").enabled);
  for (const char* name : {"LatestVersion", "Changed", "NoSuchSetting", "spAllowedMischords"})
    EXPECT_THROW(settings.SetCntlEnabled(name, false), EAssertion) << name;
}

// A null container is refused. A second call is refused with "only call once" from the
// StreamSettings unit, even after FreeControls, and adds no pages to the other container.
TEST_F(OptionPages, CreateContControlsOnlyOnce) {
  EXPECT_THROW(settings.CreateContControls(nullptr), EAssertion);
  settings.CreateContControls(&pages);
  THeadlessPages other;
  auto expectRefused = [&] {
    try {
      settings.CreateContControls(&other);
      ADD_FAILURE() << "second call accepted";
    } catch (const EAssertion& e) {
      EXPECT_EQ(e.message(), "only call once");
      EXPECT_EQ(e.unit(), "StreamSettings");
    }
  };
  expectRefused();
  settings.FreeControls();
  expectRefused();
  EXPECT_TRUE(other.pages.empty());
}

// The base settings class creates no pages here, yet still refuses a second call, with the generic
// message.
TEST(OptionPagesWithoutShownProperties, ASecondContainerIsAProgrammingError) {
  TStreamSettings settings;
  THeadlessPages pages;
  settings.CreateContControls(&pages);
  EXPECT_TRUE(pages.pages.empty());
  try {
    settings.CreateContControls(&pages);
    FAIL() << "second container accepted";
  } catch (const EAssertion& e) {
    EXPECT_EQ(e.message(), "Assertion failure");
  }
}

// FreeControls before any controls exist asserts. After freeing, reading no longer fills the
// controls and saving no longer reads them. An unknown name given to SetCntlEnabled no longer
// throws.
TEST_F(OptionPages, FreedControlsAreNoLongerFilledOrRead) {
  EXPECT_THROW(settings.FreeControls(), EAssertion);
  settings.CreateContControls(&pages);
  settings.FreeControls();
  settings.ReadSettingsState(SettingsFixture("example.ini"));
  EXPECT_FALSE(pages.Control<THeadlessCheckBox>("cbUseChords").checked);
  pages.Control<THeadlessEditBox>("editPasswordTitleRegex").text = "typed";
  settings.SaveSettingsState(dir.file("options.ini"));
  EXPECT_EQ(settings.PasswordTitleRegex(), "(?i)pass(word|phrase)");
  settings.SetCntlEnabled("NoSuchSetting", false);
}

}  // namespace
}  // namespace vorn
