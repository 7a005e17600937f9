// The text model object: lazy loading, its failures, the settings that
// reload, and the user files saved at the end.
#include <regex>

#include "ReplacerTest.h"
#include "common/Errors.h"
#include "common/StringList.h"
#include "common/VornCommon.h"

namespace vorn::test {
namespace {

// Fills only the left-consonant slot; in the fixture lists that slot holding "a" is the chord that
// expands to "the", so the tests use it as their plain built-in lookup.
TSubChordArray Left(const std::string& keys) {
  TSubChordArray s;
  s[PHSC_LEFTCONS] = keys;
  return s;
}

// Puts "b" in the left vowels and "y" in the right vowels, which is the user chord "b+y" of the
// fixture MyChords.lst that expands to "by the way".
TSubChordArray UserChordBY() {
  TSubChordArray s;
  s[PHSC_LVOWELS] = "b";
  s[PHSC_RVOWELS] = "y";
  return s;
}

// True only when getChord reports a hit and the expansion matches; an exception from the lazy load
// inside getChord passes through rather than becoming false.
bool Finds(TReplacer& t, const TSubChordArray& syl, const std::string& expected) {
  std::string expansion;
  return t.getChord(syl, {}, expansion) && expansion == expected;
}

class Loading : public ReplacerTest {};

TEST_F(Loading, NothingIsLoadedOrWrittenWithoutALookup) {
  // The two user files are read before the object exists, so equal contents after its destruction
  // show that nothing was written back.
  const std::string chords = ReadConfig("MyChords.lst"), seq = ReadConfig("mySeqCompletions.lst");
  {
    TReplacer t;
    t.setRootDataDir(FixturePath("data"));
    t.setConfigPath(ConfigDir());
    EXPECT_FALSE(t.listsLoaded());
  }
  EXPECT_EQ(ReadConfig("MyChords.lst"), chords);
  EXPECT_EQ(ReadConfig("mySeqCompletions.lst"), seq);
  // The config folder must still hold exactly three entries: a load or save would have left a file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(ConfigDir()), fs::directory_iterator()), 3);
}

// Setting the data root alone is not enough; a lookup still throws EAssertion until the config
// path is set too, and nothing gets loaded.
TEST_F(Loading, ALookupBeforeThePathsAreSetIsAnInternalError) {
  TReplacer t;
  std::string expansion;
  EXPECT_THROW(t.getChord(Left("a"), {}, expansion), EAssertion);
  t.setRootDataDir(FixturePath("data"));
  EXPECT_THROW(t.getChord(Left("a"), {}, expansion), EAssertion);
  EXPECT_FALSE(t.listsLoaded());
}

TEST_F(Loading, TheFirstLookupLoadsAndLogsItsTimes) {
  auto& t = Make();
  Log();
  EXPECT_TRUE(Finds(t, Left("a"), "the"));
  EXPECT_TRUE(t.listsLoaded());
  // A timing line looks like "12 (total:40) - load fWordList"; the capture keeps "load fWordList".
  // Negative numbers are allowed in both fields, and lines of any other shape are ignored.
  const std::regex timing(R"(^-?\d+ \(total:-?\d+\) - (.*)$)");
  std::vector<std::string> steps;
  for (const auto& line : Log()) {
    std::smatch m;
    if (std::regex_match(line, m, timing)) steps.push_back(m[1]);
  }
  // The load steps must appear in exactly this order; a step added, dropped or moved fails the
  // test.
  EXPECT_EQ(steps, (std::vector<std::string>{"LoadLists", "load fCompOptimalList", "load fWordList",
                                             "clean fWordList", "load chordListFile", "BuildPipeHash fChordsHash",
                                             "load chordListFile variants", "BuildPipeHash fChordsHashVariants",
                                             "load prefixListFile", "BuildPipeHash fPrefixHash", "end LoadChordList",
                                             "end loadlists"}));
}

// The data root here has no chorded folder, so any attempt to read the chord lists would fail the
// load; the simple setting must not try.
TEST_F(Loading, TheSimpleSettingReadsNoChordFiles) {
  // A data root whose simple folder exists and whose chorded folder does not.
  fs::create_directories(fRoot / "data/en-US");
  fs::copy(FixturePath("data/en-US/simple"), fRoot / "data/en-US/simple");
  auto& t = Make((fRoot / "data").string());
  t.setIsSimple(true);
  t.Update("simp");
  EXPECT_EQ(t.replace(), "simple");
  EXPECT_EQ(t.GetChords(true).Count(), 0u);
  EXPECT_TRUE(Finds(t, UserChordBY(), "by the way"));  // user chords still load
}

// A file with only its header loads as an empty user list, unlike an empty file, which the
// broken-input cases below treat as an error.
TEST_F(Loading, AMyChordsFileWithOnlyItsHeaderIsAnEmptyUserList) {
  UseBroken("MyChords-header-only.lst", "MyChords.lst");
  auto& t = Make();
  t.checkListsLoaded();
  EXPECT_EQ(t.GetChords(false).Count(), 0u);
}

TEST_F(Loading, MissingFilesNameThemselves) {
  struct {
    const char* what;
    const char* file;  // removed from a copy of the data root, or from the config folder
    bool inConfig;
  } cases[] = {
      {"built-in chord list", "en-US/chorded/Chords2spl-variants.lst", false},
      {"word list", "en-US/chorded/fullWordList.lst", false},
      {"personal dictionary", "MyDictionary.txt", true},
  };
  // Each case starts from fresh copies of the data and config folders, so a file removed in one
  // case is back for the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(fRoot / "data");
    fs::copy(FixturePath("data"), fRoot / "data", fs::copy_options::recursive);
    fs::remove_all(fRoot / "config");
    fs::copy(FixturePath("config"), fRoot / "config");
    const fs::path gone = c.inConfig ? fRoot / "config" / c.file : fRoot / "data" / c.file;
    fs::remove(gone);
    auto& t = Make((fRoot / "data").string());
    try {
      t.checkListsLoaded();
      ADD_FAILURE() << "no error";
    } catch (const EVorn& e) {
      // The error must name the removed file by its generic path, with forward slashes, so the
      // message is the same on every platform.
      EXPECT_NE(std::string(e.what()).find(gone.generic_string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(t.listsLoaded());
  }
}

TEST_F(Loading, AHugeFileIsRefusedBeforeItIsRead) {
  fs::copy(FixturePath("data"), fRoot / "data", fs::copy_options::recursive);
  const fs::path words = fRoot / "data/en-US/chorded/fullWordList.lst";
  // 300 << 20 is 314572800 bytes; the load must refuse the file on its size alone and name it
  // after "file too large: ".
  fs::resize_file(words, uintmax_t{300} << 20);  // sparse: costs no disk
  auto& t = Make((fRoot / "data").string());
  try {
    t.checkListsLoaded();
    ADD_FAILURE() << "no error";
  } catch (const EDataErr& e) {
    EXPECT_NE(std::string(e.what()).find("file too large: " + words.generic_string()), std::string::npos) << e.what();
  }
}

class Settings : public ReplacerTest {};

TEST_F(Settings, PathChangesMarkTheListsNotLoaded) {
  auto& t = Make();
  t.checkListsLoaded();
  t.setRootDataDir(FixturePath("data"));
  t.setWorldEnglish(false);
  // Setting the same values again keeps the loaded lists.
  EXPECT_TRUE(t.listsLoaded());  // same values: nothing to reload
  // Adding a trailing slash gives a different string, and that alone counts as a change and marks
  // the lists unloaded.
  t.setRootDataDir(FixturePath("data") + "/");
  EXPECT_FALSE(t.listsLoaded());
  EXPECT_TRUE(Finds(t, Left("a"), "the"));
  t.setWorldEnglish(true);
  EXPECT_FALSE(t.listsLoaded());
}

// Turning the simple setting on and off must carry over the built-in chords, the fixture user
// chord, the chord added in this session, and the learned sequence "just" -> "learned".
TEST_F(Settings, SwitchingSimpleOffAndOnKeepsUserChordsAndLearning) {
  auto& t = Make();
  t.UpdateWordSeq("learned", "just", "", "");
  t.AddCustChord("zebra", "z+");
  t.setIsSimple(true);
  EXPECT_TRUE(t.listsLoaded());
  EXPECT_EQ(t.GetChords(true).Count(), 0u);
  t.Update("simp");
  EXPECT_EQ(t.replace(), "simple");  // the simple lists are in use at once
  t.setIsSimple(false);
  EXPECT_TRUE(Finds(t, Left("a"), "the"));
  EXPECT_TRUE(Finds(t, UserChordBY(), "by the way"));
  EXPECT_TRUE(Finds(t, Left("z"), "zebra"));
  t.UpdateWordSeq("just", "", "", "");
  EXPECT_EQ(t.seqStr(), "learned");
  SaveAndClose();
  const std::string saved = ReadConfig("MyChords.lst");
  // Chords added in the session are saved after the ones read from the file, in the order they
  // were added.
  EXPECT_NE(saved.find("\r\nb+y|by the way\r\nm+*|my own\r\nbtw|BTW\r\nz+|zebra\r\n"), std::string::npos);
}

// A reload while in the simple setting must end loaded and still find the user chord; a failed or
// doubled user list would leave it unloaded or throw.
TEST_F(Settings, ReloadingInTheSimpleSettingKeepsUserChordsOnce) {
  auto& t = Make();
  t.setIsSimple(true);
  t.checkListsLoaded();
  t.setRootDataDir(FixturePath("data") + "/");  // a reload of the same lists
  EXPECT_TRUE(Finds(t, UserChordBY(), "by the way"));
  EXPECT_TRUE(t.listsLoaded());
}

TEST_F(Settings, AFailedReloadLeavesTheListsUnloaded) {
  fs::create_directories(fRoot / "data/en-US");
  fs::copy(FixturePath("data/en-US/chorded"), fRoot / "data/en-US/chorded");
  auto& t = Make((fRoot / "data").string());
  t.checkListsLoaded();
  // The throw comes from the reload itself, and the lists stay unloaded rather than keeping the
  // old ones.
  EXPECT_THROW(t.setIsSimple(true), EFileError);  // there is no simple folder
  EXPECT_FALSE(t.listsLoaded());
}

// The session's added chord and learned sequence live outside the lists, so they survive failed
// reloads, and they are saved even when the lists are unloaded at the end.
TEST_F(Settings, AFailedReloadKeepsTheSessionsChordsAndLearningAndSavesThem) {
  fs::create_directories(fRoot / "data/en-US");
  fs::copy(FixturePath("data/en-US/chorded"), fRoot / "data/en-US/chorded");
  auto& t = Make((fRoot / "data").string());
  t.AddCustChord("zebra", "z+");
  t.UpdateWordSeq("learned", "just", "", "");
  EXPECT_THROW(t.setIsSimple(true), EFileError);  // there is no simple folder
  t.setIsSimple(false);
  EXPECT_TRUE(Finds(t, Left("z"), "zebra"));  // the next lookup reloads
  t.UpdateWordSeq("just", "", "", "");
  EXPECT_EQ(t.seqStr(), "learned");
  EXPECT_THROW(t.setIsSimple(true), EFileError);
  SaveAndClose();  // though the lists are not loaded now
  EXPECT_NE(ReadConfig("MyChords.lst").find("z+|zebra"), std::string::npos);
  EXPECT_NE(ReadConfig("mySeqCompletions.lst").find("learned"), std::string::npos);
}

// An offered completion shows only in replace() and a chord hint only in tip(); setting a hint
// clears the offer, and after a shift neither shows, only the status text.
TEST_F(Settings, ReplaceAndTipShowOnlyTheirOwnKind) {
  auto& t = Make();
  t.Update("th");
  EXPECT_EQ(t.replace(), "the");
  EXPECT_EQ(t.tip(), "");
  t.setChordHint("a+", "the");
  EXPECT_EQ(t.replace(), "");
  EXPECT_EQ(t.tip(), "a => the");
  t.DoneCompletion();
  t.DoShift("", false);
  EXPECT_EQ(t.text(), "Capitalise next word ON");
  EXPECT_EQ(t.replace(), "");
  EXPECT_EQ(t.tip(), "");
}

class Saving : public ReplacerTest {};

// Splits on CR LF. For "a\r\nb\r\n" the loop yields {"a", "b"} and leaves start at 6, the size;
// any text after the last CR LF fails the check.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(text.substr(start, p - start));
  EXPECT_EQ(start, text.size()) << "last line without CR LF";
  return lines;
}

TEST_F(Saving, UserChordsAreSavedWithTheirHeader) {
  auto& t = Make();
  t.AddCustChord("zebra", "z+");
  t.deleteCustChord("m+*");
  SaveAndClose();
  const auto lines = CrLfLines(ReadConfig("MyChords.lst"));
  // 17 lines: a 14-line header, then three chords, because m+* was deleted and z+ was added.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(std::string(MyChordsHeader) + "\r\n", ReadConfig("MyChords.lst").substr(0, std::string(MyChordsHeader).size() + 2));
  const size_t trailing[14] = {0, 0, 2, 20, 14, 18, 27, 96, 20, 2, 24, 7, 0, 0};
  for (size_t i = 0; i < 14; ++i) {
    EXPECT_TRUE(lines[i].starts_with("// ")) << i;
    // Counts the trailing spaces of each header line. For "// x  " the size is 6 and the last
    // non-space index is 3, so 6 - 3 - 1 = 2. Every line starts with "// ", so find_last_not_of
    // always finds a character.
    EXPECT_EQ(lines[i].size() - lines[i].find_last_not_of(' ') - 1, trailing[i]) << "header line " << i + 1;
  }
  EXPECT_NE(lines[12].find("SPACE   ,"), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 14, lines.end()),
            (std::vector<std::string>{"b+y|by the way", "btw|BTW", "z+|zebra"}));
}

TEST_F(Saving, SavedFilesLoadBackTheSame) {
  {
    auto& t = Make();
    t.AddCustChord("zebra", "z+");
    // Learning "c" after "a b" stores both the two-word context "a b" and the one-word context
    // "b", as the expected hash below shows.
    t.UpdateWordSeq("c", "b", "a", "");
  }
  SaveAndClose();
  const std::string seq = ReadConfig("mySeqCompletions.lst");
  EXPECT_TRUE(seq.starts_with("// custom sequence completions\r\n"));
  auto& t = Make();
  t.checkListsLoaded();
  EXPECT_EQ(t.fUserWordSeqComplHash, (TPipeHash{{"the", "cat"}, {"a b", "c"}, {"b", "c"}}));
  EXPECT_TRUE(Finds(t, Left("z"), "zebra"));
  // Four user chords: b+y, m+* and btw from the fixture file, plus z+.
  EXPECT_EQ(t.GetChords(false).Count(), 4u);
}

TEST_F(Saving, UserChordsKeepTheEncodingTheyWereReadIn) {
  UseBroken("MyChords-cp1252.lst", "MyChords.lst");
  auto& t = Make();
  // The cp1252 file is read into UTF-8 in memory, and on save é goes back out as the single byte
  // 0xE9.
  EXPECT_TRUE(Finds(t, UserChordBY(), "caf\u00e9"));
  SaveAndClose();
  EXPECT_NE(ReadConfig("MyChords.lst").find("b+y|caf\xe9\r\n"), std::string::npos);

  // UTF-16 with its byte-order mark comes back as UTF-16.
  TStringList utf16;
  utf16.lines = {"// user chords", "b+y|\u00fcber"};
  utf16.encoding = TTextEncoding::Utf16LE;
  utf16.SaveToFile(ConfigFile("MyChords.lst"));
  Make().checkListsLoaded();
  SaveAndClose();
  const std::string bytes = ReadConfig("MyChords.lst");
  ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
  TTextEncoding found;
  const std::string text = DecodeText(bytes, found, "");
  // The save rewrites the file with the standard header in place of the one written above.
  EXPECT_TRUE(text.starts_with(MyChordsHeader)) << "not written again";
  EXPECT_TRUE(text.ends_with("b+y|\u00fcber\r\n"));
}

TEST_F(Saving, MovingToAnotherFolderSavesTheOldOneAndGoesOnWhenAFileCannotBeWritten) {
  auto& t = Make();
  t.checkListsLoaded();
  t.UpdateWordSeq("c", "b", "", "");
  // A folder where the file was: it cannot be replaced.
  fs::remove(ConfigFile("MyChords.lst"));
  fs::create_directory(ConfigFile("MyChords.lst"));
  // ConfigDir ends in a separator, so the first parent_path only drops the empty final part;
  // "x/config/" becomes "x/config" and then "x".
  const fs::path other = fs::path(ConfigDir()).parent_path().parent_path() / "other";
  fs::create_directory(other);
  // Moving saves the user files in the old folder first; the MyChords.lst that cannot be written
  // must not stop the move.
  EXPECT_NO_THROW(t.setConfigPath(other.string() + "/"));
  EXPECT_EQ(t.configPath(), other.string() + "/");
  EXPECT_TRUE(fs::is_directory(ConfigFile("MyChords.lst")));
  // The file that could be written is still written.
  EXPECT_NE(ReadConfig("mySeqCompletions.lst").find("b|c\r\n"), std::string::npos);
}

TEST_F(Saving, AnExplicitSaveNamesTheFileItCouldNotWriteAndWritesTheOthers) {
  auto& t = Make();
  t.checkListsLoaded();
  t.UpdateWordSeq("c", "b", "", "");
  fs::remove(ConfigFile("MyChords.lst"));
  fs::create_directory(ConfigFile("MyChords.lst"));
  try {
    t.SaveUserFiles();
    ADD_FAILURE() << "a save that failed was reported as done";
  } catch (const EFileError& e) {
    // The message names only the file that failed and not the ones that were written.
    EXPECT_NE(std::string(e.what()).find(ConfigFile("MyChords.lst")), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("mySeqCompletions"), std::string::npos) << e.what();
  }
  EXPECT_NE(ReadConfig("mySeqCompletions.lst").find("b|c\r\n"), std::string::npos);
  // The end writes nothing: the owner saved, and was told what failed.
  fs::remove(ConfigFile("mySeqCompletions.lst"));
  // The owner saved and was told of the failure, so destroying the object writes nothing; the
  // removed sequence file stays gone.
  r.reset();
  EXPECT_FALSE(fs::exists(ConfigFile("mySeqCompletions.lst")));
}

struct BrokenCase {
  const char* what;
  const char* fixture;  // copied over the config file below
  const char* asName;
  const char* message;  // the error names this, with {config} for the folder
};

// gtest prints the case through this, showing its description instead of raw field values.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenInput : public ReplacerTest, public ::testing::WithParamInterface<BrokenCase> {};

// A failed load reaches the caller, leaves the lists unloaded, is tried again
// at the next lookup, and never overwrites a user file.
TEST_P(BrokenInput, FailsClearlyAndKeepsTheUserFiles) {
  const BrokenCase& c = GetParam();
  UseBroken(c.fixture, c.asName);
  std::string message = c.message;
  // "{config}" is 8 characters, and only its first occurrence is replaced by the config folder.
  if (const auto p = message.find("{config}"); p != std::string::npos) message.replace(p, 8, ConfigDir());
  const std::string chords = ReadConfig("MyChords.lst"), seq = ReadConfig("mySeqCompletions.lst");
  {
    auto& t = Make();
    std::string expansion;
    try {
      t.getChord(Left("a"), {}, expansion);
      ADD_FAILURE() << "no error";
    } catch (const EDataErr& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(t.listsLoaded());
    // Update also triggers the load, so the same broken file throws again.
    EXPECT_THROW(t.Update("th"), EDataErr);  // tried again, still broken
  }
  SaveAndClose();
  EXPECT_EQ(ReadConfig("MyChords.lst"), chords);
  EXPECT_EQ(ReadConfig("mySeqCompletions.lst"), seq);

  auto& t = Make();
  std::string expansion;
  EXPECT_THROW(t.getChord(Left("a"), {}, expansion), EDataErr);
  // With the good fixture file restored, the same object loads at its next lookup, with no reset
  // needed.
  fs::copy_file(FixturePath("config/" + std::string(c.asName)), ConfigFile(c.asName),
                fs::copy_options::overwrite_existing);
  EXPECT_TRUE(Finds(t, Left("a"), "the"));  // mended: the next lookup loads
  EXPECT_TRUE(t.listsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    TextModel, BrokenInput,
    ::testing::Values(
        BrokenCase{"empty MyChords", "MyChords-empty.lst", "MyChords.lst", "empty file: {config}MyChords.lst"},
        BrokenCase{"user chord repeats a built-in", "MyChords-duplicate.lst", "MyChords.lst",
                   "Error in data - duplicate: a+ in '{config}MyChords.lst'"},
        BrokenCase{"line without a bar", "MyChords-broken-line.lst", "MyChords.lst", "{config}MyChords.lst"},
        BrokenCase{"learned sequences repeat a context", "mySeqCompletions-duplicate.lst", "mySeqCompletions.lst",
                   "Error in data - duplicate: the in '{config}mySeqCompletions.lst'"}),
    [](const auto& info) {
      // Builds the test name from the description by turning each non-alphanumeric character into
      // '_', so "empty MyChords" becomes "empty_MyChords". The cast keeps isalnum defined for
      // bytes above 127.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
}  // namespace vorn::test
