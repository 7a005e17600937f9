// Pushing the settings into the text model and the hint popups.
#include <gtest/gtest.h>

#include "session/HeadlessHintPopup.h"
#include "HeadlessPages.h"
#include "SettingsTesting.h"
#include "keys/VornGetKeys.h"
#include "session/ApplySettings.h"

namespace vorn {
namespace {

// The text model's settings in one line, to see what was set before a call.
std::string ModelState(const TReplacer& r) {
  std::string s;
  // Each flag adds its name, then + or -, then a space. Root and config stay empty until the data
  // paths are applied, so one string pins down the model's whole state.
  auto flag = [&](const char* name, bool v) { s += std::string(name) + (v ? "+ " : "- "); };
  flag("fullWords", r.showFullWords());
  flag("typos", r.showTypos());
  flag("short", r.shortHints());
  flag("simple", r.isSimple());
  flag("adv", r.showAdvHints());
  flag("chordHints", r.showChordHints());
  flag("world", r.worldEnglish());
  flag("pred", r.predictiveTextEnabled());
  flag("compl", r.enableCompletion());
  flag("fix", r.fixCase());
  return s + "root=" + r.rootDataDir() + " config=" + r.configPath();
}

// Notes each look setting it gets, with the text model's state at that moment.
class TRecordingPopup : public THeadlessHintPopup {
public:
  // Journals every look setter, then forwards to the headless base so its stored fields still
  // change for the later tests. The comma operator runs note before the base call.
  TRecordingPopup(std::string name, const TReplacer& model, std::vector<std::string>& journal)
      : fName(std::move(name)), fModel(model), fJournal(journal) {}
  void setShortHints(bool v) override { note("ShortHints", v), THeadlessHintPopup::setShortHints(v); }
  void setFontSize(int v) override { note("FontSize", v), THeadlessHintPopup::setFontSize(v); }
  void setTransparency(uint8_t v) override { note("Transparency", v), THeadlessHintPopup::setTransparency(v); }
  void setHintAtBottom(bool v) override { note("HintAtBottom", v), THeadlessHintPopup::setHintAtBottom(v); }
  void setEnableTransparentEffects(bool v) override {
    note("EnableTransparentEffects", v), THeadlessHintPopup::setEnableTransparentEffects(v);
  }
  void setMonochrome(bool v) override { note("Monochrome", v), THeadlessHintPopup::setMonochrome(v); }

private:
  // Takes an int so that bools appear as 0 or 1 and the uint8_t transparency appears as a number
  // rather than a character.
  void note(const std::string& what, int v) {
    fJournal.push_back(fName + "." + what + "=" + std::to_string(v) + " | " + ModelState(fModel));
  }
  std::string fName;
  // Bound to fixture members declared before the popups (journal, then model), so both exist when
  // the popups are built.
  const TReplacer& fModel;
  std::vector<std::string>& fJournal;
};

class ApplySettingsTest : public ::testing::Test {
protected:
  ApplySettingsTest() {
    // Logs each control's enabled change with the model's state, putting it in the same journal as
    // the popup calls so their relative order can be checked.
    pages.onEnabled = [this](const std::string& e) { journal.push_back(e + " | " + ModelState(model)); };
  }
  // Each call is one full round of ApplySettings over the fixture's parts. The journal shows the
  // order in which those parts are touched.
  void Apply() { ApplySettings(settings, model, hint, predHint, keys, folders); }

  std::vector<std::string> journal;
  TVornSettings settings;
  TKeyPipe keys;
  TReplacer model;
  TRecordingPopup hint{"hint", model, journal};
  TRecordingPopup predHint{"predHint", model, journal};
  THeadlessPages pages;
  // Both folders end in a slash. The expected root below is the program folder plus "data".
  const TDataFolders folders{"/opt/vorn/", "/home/u/.config/Vorn/"};
};

// The journal pins down the order. First the mischord spin edit is disabled while the model is
// still as it was. Then the short-hint and simple flags are set, then the four look setters run on
// both popups. Only then are the other model flags and the paths set, followed by HintAtBottom and
// FontSize.
TEST_F(ApplySettingsTest, ReachesTheTextModelAndThePopupsInOrder) {
  settings.CreateContControls(&pages);
  // Every value differs from what the text model and the popups start with.
  settings.setShowFullWords(false);
  settings.setShowTypos(false);
  settings.setUseShortHints(true);
  settings.setUseChords(false);
  settings.setTransparency(40);
  settings.setMonochrome(true);
  settings.setEnableTransparentEffects(true);
  settings.setShowAdvancedCompletionHints(true);
  settings.setShowChordHints(true);
  settings.setPredictiveTextEnabled(true);
  settings.setCompletionEnabled(true);
  settings.setFixCase(true);
  settings.setHintAtBottomOfScreen(true);
  settings.setFontSize(12);
  // Set on the model directly; "after" shows world- again, so ApplySettings overwrites it from the
  // settings.
  model.setWorldEnglish(true);
  Apply();

  const std::string before = "fullWords- typos- short+ simple- adv- chordHints- world+ pred- compl- fix- root= config=";
  const std::string look = "fullWords- typos- short+ simple+ adv- chordHints- world+ pred- compl- fix- root= config=";
  const std::string after =
      "fullWords- typos- short+ simple+ adv+ chordHints+ world- pred+ compl+ fix+ "
      "root=/opt/vorn/data config=/home/u/.config/Vorn/";
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "spAllowedMischords.Enabled=0 | " + before,
                         "hint.ShortHints=1 | " + look,
                         "hint.Transparency=40 | " + look,
                         "hint.Monochrome=1 | " + look,
                         "hint.EnableTransparentEffects=1 | " + look,
                         "predHint.ShortHints=1 | " + look,
                         "predHint.Transparency=40 | " + look,
                         "predHint.Monochrome=1 | " + look,
                         "predHint.EnableTransparentEffects=1 | " + look,
                         "hint.HintAtBottom=1 | " + after,
                         "hint.FontSize=12 | " + after,
                         "predHint.HintAtBottom=1 | " + after,
                         "predHint.FontSize=12 | " + after,
                     }));
}

// Runs on one fixture, so the second Apply has to turn byPosition back off rather than find it
// off.
TEST_F(ApplySettingsTest, ChordsByKeyPositionReachesTheKeyQueue) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    settings.setChordsByKeyPosition(on);
    Apply();
    EXPECT_EQ(keys.Policy().byPosition, on);
  }
}

// Reads a path in a fresh temporary folder where no options file exists. The model flags set to
// true beforehand are cleared, and both popups end up with all look values zero or false.
TEST_F(ApplySettingsTest, FirstStartTurnsEverythingOff) {
  model.setShowFullWords(true);
  model.setEnableCompletion(true);
  settings.ReadSettingsState(TTempDir().file("options.ini"));
  Apply();
  EXPECT_EQ(ModelState(model),
            "fullWords- typos- short- simple+ adv- chordHints- world- pred- compl- fix- "
            "root=/opt/vorn/data config=/home/u/.config/Vorn/");
  for (const TRecordingPopup* popup : {&hint, &predHint}) {
    EXPECT_EQ(popup->fontSize, 0);
    EXPECT_EQ(popup->transparency, 0);  // full opacity
    EXPECT_FALSE(popup->shortHints);
    EXPECT_FALSE(popup->hintAtBottom);
    EXPECT_FALSE(popup->transparentEffects);
    EXPECT_FALSE(popup->monochrome);
  }
}

// The stored int is clamped into 0..255 on its way to the popups: 256 and 300 give 255, and -5
// gives 0.
TEST_F(ApplySettingsTest, TransparencyReachesThePopupsAsAByte) {
  const std::pair<int, uint8_t> cases[] = {{0, 0}, {40, 40}, {255, 255}, {256, 255}, {300, 255}, {-5, 0}};
  for (const auto& [stored, passed] : cases) {
    settings.setTransparency(stored);
    Apply();
    EXPECT_EQ(hint.transparency, passed) << stored;
    EXPECT_EQ(predHint.transparency, passed) << stored;
  }
}

// The root is the program folder plus "data", whether or not that folder ends in a slash. The
// config path is passed through unchanged.
TEST(ApplyDataPaths, DataLiesInTheProgramFolderAndUserFilesInTheConfigurationFolder) {
  struct Case { TDataFolders folders; const char* root; };
  const Case cases[] = {
      {{"/opt/vorn/", "/home/u/.config/Vorn/"}, "/opt/vorn/data"},
      {{"/opt/vorn", "/home/u/.config/Vorn/"}, "/opt/vorn/data"},
      {{"/usr/share/vorn/", "/tmp/cfg/"}, "/usr/share/vorn/data"},
  };
  for (const Case& c : cases) {
    TReplacer model;
    ApplyDataPaths(model, c.folders);
    EXPECT_EQ(model.rootDataDir(), c.root);
    EXPECT_EQ(model.configPath(), c.folders.configDir);
  }
}

// With OnChanged calling Apply, one click must cause exactly one round.
TEST_F(ApplySettingsTest, AnEditOnThePagesAppliesAllSettingsOnce) {
  settings.CreateContControls(&pages);
  settings.ReadSettingsState(SettingsFixture("example.ini"));
  settings.OnChanged = [this](TStreamSettings*) { Apply(); };
  journal.clear();
  pages.Control<THeadlessCheckBox>("cbShowTypos").Click();
  EXPECT_FALSE(model.showTypos());
  EXPECT_TRUE(model.predictiveTextEnabled());
  EXPECT_TRUE(model.fixCase());
  for (const TRecordingPopup* popup : {&hint, &predHint}) {
    EXPECT_EQ(popup->fontSize, 10);
    EXPECT_EQ(popup->transparency, 40);
    EXPECT_TRUE(popup->monochrome);
  }
  // One round: each popup got each look setting once.
  EXPECT_EQ(journal.size(), 13u);
  EXPECT_EQ(hint.calls.size(), 6u);
  EXPECT_EQ(predHint.calls.size(), 6u);
}

// The mischord limit follows UseChords: enabled when chords are on, disabled when off. Disabling
// it must not drop its value from the saved file.
TEST_F(ApplySettingsTest, WithoutChordsTheMischordLimitIsDisabledButStillStored) {
  TTempDir dir;
  settings.CreateContControls(&pages);
  settings.OnChanged = [this](TStreamSettings*) { Apply(); };
  auto& useChords = pages.Control<THeadlessCheckBox>("cbUseChords");
  auto& limit = pages.Control<THeadlessSpinEdit>("spAllowedMischords");
  useChords.Click();
  EXPECT_TRUE(limit.enabled);
  limit.Type("2");
  useChords.Click();
  EXPECT_FALSE(limit.enabled);
  settings.SaveSettingsState(dir.file("options.ini"));
  // The saved file uses plain \n line endings, and the value 2 typed while enabled is still stored
  // under [Chords].
  EXPECT_NE(dir.read("options.ini").find("[Chords]\nUseChords=False\nAllowedMischords=2\n"), std::string::npos);
}

// Without CreateContControls there are no controls to enable, so only the twelve popup calls are
// journalled.
TEST_F(ApplySettingsTest, WorksWithoutOptionPages) {
  settings.setUseChords(true);
  Apply();
  EXPECT_FALSE(model.isSimple());
  EXPECT_EQ(journal.size(), 12u);  // the popups only
}

}  // namespace
}  // namespace vorn
