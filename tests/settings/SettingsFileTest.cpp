// Reading and writing options.ini.
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsTesting.h"
#include "common/Errors.h"
#include "settings/VornSettings.h"

namespace vorn {
namespace {

// ValuesOf's result after reading example.ini: every readable non-event property as text. The last
// three are not keys of the file, and their values are those the settings keep.
const std::map<std::string, std::string> kExampleValues = {
    {"UseChords", "True"},
    {"AllowedMischords", "1"},
    {"ShowChordHints", "True"},
    {"ChordsByKeyPosition", "True"},
    {"EnableProfilingOnStart", "True"},
    {"FontSize", "10"},
    {"EnableTransparentEffects", "True"},
    {"Transparency", "40"},
    {"Monochrome", "True"},
    {"HintAtBottomOfScreen", "True"},
    {"FixCase", "True"},
    {"PasswordTitleRegex", "(?i)pass(word|phrase)"},
    {"LatestVersion", "1.2.3.4"},
    {"LastUpdateCheckDate", "45292"},
    {"DownloadUrl", "https://example.org/vorn-setup.exe"},
    {"CompletionEnabled", "True"},
    {"ShowFullWords", "True"},
    {"ShowTypos", "True"},
    {"UseShortHints", "True"},
    {"ShowAdvancedCompletionHints", "True"},
    {"PredictiveTextEnabled", "True"},
    // never stored (the log-in start is the autostart entry, and these settings have none)
    {"StartVornWhenILogIn", "False"},
    {"Changed", "False"},
    {"SectionName", "General"},
};

// Each OnChanged call is counted, and the sender is checked to be this fixture's settings.
class SettingsFile : public ::testing::Test {
protected:
  SettingsFile() {
    settings.OnChanged = [this](TStreamSettings* sender) {
      EXPECT_EQ(sender, &settings);
      ++changedCalls;
    };
  }
  TTempDir dir;
  TVornSettings settings;
  int changedCalls = 0;
};

// Changed is set and the counter reset first, so the test sees reading clear Changed without
// calling OnChanged.
TEST_F(SettingsFile, TheExampleFileLoadsEveryKey) {
  settings.setChanged(true);
  changedCalls = 0;
  settings.ReadSettingsState(SettingsFixture("example.ini"));
  EXPECT_EQ(ValuesOf(settings), kExampleValues);
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(changedCalls, 0);
}

// Saving into a file that does not exist yet reproduces the example byte for byte. It also clears
// Changed silently. Reading the copy gives the same values again.
TEST_F(SettingsFile, SavingTheExampleToANewFileWritesItAgainExactly) {
  settings.ReadSettingsState(SettingsFixture("example.ini"));
  settings.setChanged(true);
  changedCalls = 0;
  const std::string copy = dir.file("options.ini");
  settings.SaveSettingsState(copy);
  EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(SettingsFixture("example.ini")));
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(changedCalls, 0);

  TVornSettings again;
  again.ReadSettingsState(copy);
  EXPECT_EQ(ValuesOf(again), kExampleValues);
}

// Values holding '=', ';', '?' and a minus sign are written as they are. The expected text is the
// fixture with exactly these four lines replaced, each found once, so no other byte of the file
// may move.
TEST_F(SettingsFile, ChangedValuesRoundTripInPlace) {
  const std::string path = CopyFixture(dir, "example.ini");
  settings.ReadSettingsState(path);
  settings.setUseChords(false);
  settings.setFontSize(-3);
  settings.setPasswordTitleRegex("a=b;c");
  settings.setDownloadUrl("https://example.org/new?x=1");
  settings.SaveSettingsState(path);

  std::string expected = ReadFileBytes(SettingsFixture("example.ini"));
  for (const auto& [from, to] : std::map<std::string, std::string>{
           {"UseChords=True", "UseChords=False"},
           {"FontSize=10", "FontSize=-3"},
           {"PasswordTitleRegex=(?i)pass(word|phrase)", "PasswordTitleRegex=a=b;c"},
           {"DownloadUrl=https://example.org/vorn-setup.exe", "DownloadUrl=https://example.org/new?x=1"}})
    expected.replace(expected.find(from), from.size(), to);
  EXPECT_EQ(ReadFileBytes(path), expected);

  TVornSettings again;
  again.ReadSettingsState(path);
  EXPECT_EQ(ValuesOf(again), ValuesOf(settings));
}

// A missing file leaves every value at its zero, and reading creates no file.
TEST_F(SettingsFile, FirstStartWithoutAFileGivesZeroValues) {
  const std::map<std::string, std::string> zero = {
      {"UseChords", "False"}, {"AllowedMischords", "0"}, {"ShowChordHints", "False"}, {"ChordsByKeyPosition", "False"},
      {"EnableProfilingOnStart", "False"}, {"FontSize", "0"}, {"EnableTransparentEffects", "False"},
      {"Transparency", "0"}, {"Monochrome", "False"}, {"HintAtBottomOfScreen", "False"}, {"FixCase", "False"},
      {"PasswordTitleRegex", ""}, {"LatestVersion", ""}, {"LastUpdateCheckDate", "0"}, {"DownloadUrl", ""},
      {"CompletionEnabled", "False"}, {"ShowFullWords", "False"}, {"ShowTypos", "False"},
      {"UseShortHints", "False"}, {"ShowAdvancedCompletionHints", "False"}, {"PredictiveTextEnabled", "False"},
      {"StartVornWhenILogIn", "False"}, {"Changed", "False"}, {"SectionName", "General"},
  };
  settings.ReadSettingsState(dir.file("options.ini"));
  EXPECT_EQ(ValuesOf(settings), zero);
  EXPECT_EQ(changedCalls, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("options.ini")));
}

// Reading a missing file keeps the values from the earlier read, yet still clears Changed without
// calling OnChanged.
TEST_F(SettingsFile, AMissingFileLeavesEveryValueAsItWas) {
  settings.ReadSettingsState(SettingsFixture("example.ini"));
  settings.setChanged(true);
  changedCalls = 0;
  settings.ReadSettingsState(dir.file("missing.ini"));
  EXPECT_EQ(ValuesOf(settings), kExampleValues);
  EXPECT_FALSE(settings.Changed());
  EXPECT_EQ(changedCalls, 0);
}

// Empty texts are left out of the first file, as first-start.ini shows. Exactly one entry in the
// folder means the temporary file was renamed, not left behind.
TEST_F(SettingsFile, FirstSaveWritesEveryStoredKeyButEmptyTexts) {
  const std::string path = dir.file("options.ini");
  settings.SaveSettingsState(path);
  EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(SettingsFixture("first-start.ini")));
  // Written through a temporary file that is renamed: nothing else is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// Names in other letter case are found, keys of other sections and
// unknown keys, sections and lines survive unchanged, a Boolean that is
// neither True nor False keeps the value the property had.
TEST_F(SettingsFile, AHandEditedFileIsReadAndWrittenBackWithItsForeignLines) {
  // FixCase is set before the read, so keeping the property's earlier value is visible afterwards.
  const std::string path = CopyFixture(dir, "hand-edited.ini");
  settings.setFixCase(true);
  settings.ReadSettingsState(path);
  EXPECT_TRUE(settings.UseChords());
  EXPECT_EQ(settings.AllowedMischords(), 3);
  EXPECT_EQ(settings.FontSize(), 12);
  EXPECT_EQ(settings.PasswordTitleRegex(), "");
  EXPECT_TRUE(settings.FixCase());

  settings.SaveSettingsState(path);
  EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(SettingsFixture("hand-edited.saved.ini")));
}

// The empty PasswordTitleRegex line is not read, so "kept" survives. After both texts are cleared
// and saved, the existing empty PasswordTitleRegex line stays, while the LatestVersion line goes.
TEST_F(SettingsFile, AnEmptyTextIsNeitherReadNorWritten) {
  const std::string path = dir.write("options.ini", "[Advanced]\nPasswordTitleRegex=\n[General]\nLatestVersion=2.0\n");
  settings.setPasswordTitleRegex("kept");
  settings.ReadSettingsState(path);
  EXPECT_EQ(settings.PasswordTitleRegex(), "kept");

  settings.setPasswordTitleRegex("");
  settings.setLatestVersion("");
  settings.SaveSettingsState(path);
  const std::string saved = ReadFileBytes(path);
  EXPECT_NE(saved.find("PasswordTitleRegex=\n"), std::string::npos);
  // A text the user cleared takes its old line with it, or it would come back.
  EXPECT_EQ(saved.find("LatestVersion"), std::string::npos);
  TVornSettings again;
  again.ReadSettingsState(path);
  EXPECT_EQ(again.LatestVersion(), "");
}

// FontSize belongs to Interface and UseChords to Chords, so neither key is applied from [General],
// and FontSize under [Chords] is not either. Saving keeps those foreign lines in place. It appends
// LastUpdateCheckDate=0, the only stored key without a section, at the end of [General], before
// [Chords].
TEST_F(SettingsFile, AKeyUnderAnotherSectionIsNotApplied) {
  const std::string path = dir.write("options.ini", "[General]\nFontSize=30\nUseChords=True\n[Chords]\nFontSize=31\n");
  settings.ReadSettingsState(path);
  EXPECT_EQ(settings.FontSize(), 0);
  EXPECT_FALSE(settings.UseChords());
  settings.SaveSettingsState(path);
  TVornSettings again;
  again.ReadSettingsState(path);
  EXPECT_EQ(again.FontSize(), 0);
  const std::string saved = ReadFileBytes(path);
  EXPECT_TRUE(saved.starts_with("[General]\nFontSize=30\nUseChords=True\nLastUpdateCheckDate=0\n[Chords]\nFontSize=31\n"))
      << saved;
}

// The error names the text, the key and its section. Properties earlier in walk order are already
// applied, and later ones are not. Changed stays true because the read never reached its end, and
// OnChanged is not called.
TEST_F(SettingsFile, AnIntegerThatIsNotANumberStopsTheReadAtThatProperty) {
  settings.setChanged(true);
  changedCalls = 0;
  try {
    settings.ReadSettingsState(SettingsFixture("bad-integer.ini"));
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value (key FontSize in section Interface)");
  }
  EXPECT_TRUE(settings.UseChords());          // before it in property order
  EXPECT_EQ(settings.Transparency(), 0);      // after it
  EXPECT_FALSE(settings.CompletionEnabled());  // after it
  EXPECT_TRUE(settings.Changed());            // the read did not finish
  EXPECT_EQ(changedCalls, 0);
}

// The failed read leaves FontSize at 9. Saving over that file throws too and leaves its bytes
// untouched, even with Changed set.
TEST_F(SettingsFile, AFileThatIsNotTextIsReportedAndNeverOverwritten) {
  const std::string path = CopyFixture(dir, "not-text.ini");
  const std::string before = ReadFileBytes(path);
  settings.setFontSize(9);
  EXPECT_THROW(settings.ReadSettingsState(path), EDataErr);
  EXPECT_EQ(settings.FontSize(), 9);
  settings.setChanged(true);
  EXPECT_THROW(settings.SaveSettingsState(path), EDataErr);
  EXPECT_EQ(ReadFileBytes(path), before);
}

// A folder at the file's path cannot be opened. The EDataErr handler comes first, so a parse error
// fails the test instead of passing. The message must contain the path.
TEST_F(SettingsFile, AFileThatCannotBeOpenedIsReportedApart) {
  const std::string path = dir.file("options.ini");
  std::filesystem::create_directory(path);
  try {
    settings.ReadSettingsState(path);
    FAIL() << "no error";
  } catch (const EDataErr&) {
    FAIL() << "reported as a file that cannot be parsed";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_THROW(settings.SaveSettingsState(path), EFileError);
}

// OnChanged fires on every assignment, including repeats of the same value, so true, true, false
// gives 3 calls. Without a handler, the value is still stored.
TEST_F(SettingsFile, AssigningChangedCallsOnChangedEveryTime) {
  for (bool value : {true, true, false}) settings.setChanged(value);
  EXPECT_EQ(changedCalls, 3);
  EXPECT_FALSE(settings.Changed());
  settings.OnChanged = nullptr;
  settings.setChanged(true);
  EXPECT_TRUE(settings.Changed());
}

}  // namespace
}  // namespace vorn
