/*
 * Exercises the INI reader and writer against a copy of a fixture in a temporary folder, so a test
 * may save over its copy and compare the result with the untouched original. Section and key
 * lookups ignore case and gather a section split over several blocks. For a repeated key, the
 * first line is the one read. Saving leaves every untouched line byte for byte. Rewritten keys,
 * new keys and new sections are placed as the expected strings show. Reads of numbers and bad
 * input fall back to defaults or raise, and encoding and line ends survive a save.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/IniFile.h"

using namespace vorn;

namespace {

const std::string kFixture = std::string(VORN_FIXTURES) + "common/options.ini";

// A copy of the fixture that a test may change.
class IniFile : public ::testing::Test {
protected:
  // Members are initialised in declaration order, so dir must come first: path writes into it
  // during construction.
  TTempDir dir;
  std::string path = dir.write("options.ini", ReadFileBytes(kFixture));
  // The fixture is read a second time to give the exact bytes that later comparisons expect.
  std::string original = ReadFileBytes(kFixture);
};

}  // namespace

TEST_F(IniFile, SectionsAndKeysInFileOrderWithoutRegardToCase) {
  TIniFile ini(path);
  // A section is listed once, in the spelling of its first header ("interface"), and Keys gathers
  // every block of it: Extra comes from a second Chords block.
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Chords", "interface", "Advanced"}));
  EXPECT_EQ(ini.Keys("chords"), (std::vector<std::string>{"UseChords", "MaxMissChords", "Title", "Extra"}));
  EXPECT_EQ(ini.Keys("INTERFACE"), (std::vector<std::string>{"FontSize", "Empty"}));
  EXPECT_TRUE(ini.SectionExists("ADVANCED"));
  EXPECT_FALSE(ini.SectionExists("General"));
  EXPECT_TRUE(ini.ValueExists("Interface", "FONTSIZE"));
  EXPECT_FALSE(ini.ValueExists("Interface", "UseChords"));
  EXPECT_FALSE(ini.ValueExists("", "stray")) << "lines before the first section are no keys";
}

TEST_F(IniFile, ValuesAreTrimmedAndQuotesStrippedOnRequest) {
  TIniFile ini(path);
  struct Case { const char* section; const char* key; bool strip; std::string expected; };
  const Case cases[] = {
      {"Chords", "UseChords", false, "True"},
      {"Chords", "maxmisschords", false, "3"},
      {"Chords", "Title", false, "\"  quoted text  \""},
      {"Chords", "Title", true, "  quoted text  "},
      {"Interface", "FontSize", false, "12"},  // the first of two spellings wins
      {"Interface", "Empty", false, ""},
      {"Advanced", "PasswordTitleRegex", false, "(P|p)assword=x"},
      {"Chords", "Extra", false, "from the second block"},
      {"Chords", "Missing", false, "default"},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "default", c.strip), c.expected) << c.key;
}

// Values go through WriteString first, so ReadInteger parses the stored text. Blanks are trimmed,
// and "0x" and "$" mean hex. Trailing text, two signs, or anything outside 32 bits returns the
// default. -2147483648 is accepted, but one below it is not.
TEST_F(IniFile, NumbersWithDefaultsForBadText) {
  TIniFile ini(path);
  ini.WriteString("N", "Plain", " 42 ");
  ini.WriteString("N", "Negative", "-7");
  ini.WriteString("N", "Hex", "0x1F");
  ini.WriteString("N", "Pascal", "$ff");
  ini.WriteString("N", "Word", "twelve");
  ini.WriteString("N", "Tail", "12abc");
  ini.WriteString("N", "Huge", "99999999999");
  ini.WriteString("N", "Float", "2.5");
  ini.WriteString("N", "Lowest", "-2147483648");
  ini.WriteString("N", "BelowLowest", "-2147483649");
  ini.WriteString("N", "TwoSigns", "--9223372036854775808");
  EXPECT_EQ(ini.ReadInteger("N", "Plain", -1), 42);
  EXPECT_EQ(ini.ReadInteger("N", "Negative", -1), -7);
  EXPECT_EQ(ini.ReadInteger("N", "Hex", -1), 31);
  EXPECT_EQ(ini.ReadInteger("N", "Pascal", -1), 255);
  EXPECT_EQ(ini.ReadInteger("N", "Word", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "Tail", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "Huge", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "Missing", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "Lowest", -1), INT32_MIN);
  EXPECT_EQ(ini.ReadInteger("N", "BelowLowest", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "TwoSigns", -1), -1);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "Float", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "Word", 1.5), 1.5);
}

TEST_F(IniFile, SavingUnchangedKeepsEveryByte) {
  // A temporary TIniFile is saved at once; with nothing changed, the file must come back with its
  // mixed line ends intact.
  TIniFile(path).UpdateFile();
  EXPECT_EQ(dir.read("options.ini"), original);
}

TEST_F(IniFile, WritingAKeyReplacesOnlyItsLine) {
  TIniFile ini(path);
  ini.WriteString("CHORDS", "usechords", "False");
  ini.WriteInteger("interface", "FONTSIZE", 14);
  ini.UpdateFile();
  std::string expected = original;
  // 16 is the length of "UseChords = True": the rewritten line drops the blanks around '=' but
  // keeps the file's spelling of the key, though it was written as "usechords".
  expected.replace(expected.find("UseChords = True"), 16, "UseChords=False");
  expected.replace(expected.find("FontSize=12"), 11, "FontSize=14");
  EXPECT_EQ(dir.read("options.ini"), expected);
  TIniFile again(path);
  EXPECT_EQ(again.ReadString("Chords", "UseChords", ""), "False");
  EXPECT_EQ(again.ReadInteger("Interface", "FontSize", 0), 14);
}

TEST_F(IniFile, NewKeysGoToTheEndOfTheirSectionBeforeItsBlankLines) {
  TIniFile ini(path);
  ini.WriteString("Interface", "Monochrome", "True");
  ini.WriteString("Advanced", "FixCase", "True");
  ini.UpdateFile();
  std::string expected = original;
  // 8 is the length of "Empty=\r\n", so the new key lands right after the last key of Interface
  // and before the blank line that ends the section.
  expected.insert(expected.find("Empty=\r\n") + 8, "Monochrome=True\r\n");
  // New lines take the line end of the file's first line.
  expected.insert(expected.find("(P|p)assword=x\n") + 15, "FixCase=True\r\n");
  EXPECT_EQ(dir.read("options.ini"), expected);
}

TEST_F(IniFile, NewSectionsAreAddedAtTheEnd) {
  TIniFile ini(path);
  ini.WriteString("General", "Version", "1.0");
  ini.WriteString("General", "Shown", "yes");
  ini.UpdateFile();
  // The last line had no line end; it gets one, then a blank separator line.
  EXPECT_EQ(dir.read("options.ini"), original + "\r\n\r\n[General]\r\nVersion=1.0\r\nShown=yes\r\n");
  EXPECT_EQ(TIniFile(path).Keys("general"), (std::vector<std::string>{"Version", "Shown"}));
}

TEST_F(IniFile, EraseSectionRemovesEveryBlockOfIt) {
  TIniFile ini(path);
  // EraseSection acts on the file in memory only; writing the section again afterwards starts it
  // afresh with just the new key.
  ini.EraseSection("chords");
  EXPECT_FALSE(ini.SectionExists("Chords"));
  EXPECT_FALSE(ini.ValueExists("Chords", "Extra"));
  EXPECT_EQ(ini.ReadString("Interface", "FontSize", ""), "12");
  ini.WriteString("Chords", "UseChords", "True");
  EXPECT_EQ(ini.Keys("Chords"), std::vector<std::string>{"UseChords"});
}

TEST_F(IniFile, DeleteKeyTakesOnlyThatKeysLines) {
  TIniFile ini(path);
  ini.DeleteKey("INTERFACE", "fontsize");
  // Deleting a key that does not exist changes nothing and does not raise.
  ini.DeleteKey("Chords", "NoSuchKey");
  ini.UpdateFile();
  EXPECT_FALSE(TIniFile(path).ValueExists("Interface", "FontSize"));
  // Both lines of the key go (a repeated key would otherwise surface), the rest stays byte for byte.
  std::string expected = original;
  for (const char* gone : {"FontSize=12", "fontsize=99"}) {
    const size_t line = expected.find(gone);
    ASSERT_NE(line, std::string::npos) << gone;
    // Each removed line goes with its own '\n', so the neighbouring lines and their line ends stay
    // untouched.
    expected.erase(line, expected.find('\n', line) + 1 - line);
  }
  EXPECT_EQ(dir.read("options.ini"), expected);
}

TEST(IniFileNew, KeepsTheFilesEncoding) {
  TTempDir dir;
  const std::string path = dir.write("w.ini", "[A]\r\nname=Jos\xE9\r\n");  // Windows-1252
  TIniFile ini(path);
  // A Windows-1252 file is read as UTF-8, and the new line is written back in Windows-1252 so the
  // file keeps one encoding.
  EXPECT_EQ(ini.ReadString("A", "name", ""), "Jos\xC3\xA9");
  ini.WriteString("A", "city", "M\xC3\xBCnchen");
  ini.UpdateFile();
  EXPECT_EQ(dir.read("w.ini"), "[A]\r\nname=Jos\xE9\r\ncity=M\xFCnchen\r\n");
}

TEST(IniFileNew, RefusesWhatWouldReadBackAsOtherLines) {
  TTempDir dir;
  TIniFile ini(dir.file("x.ini"));
  // Each of these would read back as another section or key, so WriteString raises EAssertion and
  // the file in memory stays empty.
  EXPECT_THROW(ini.WriteString("A", "k", "line\n[Evil]"), EAssertion);
  EXPECT_THROW(ini.WriteString("A", "k=v", "x"), EAssertion);
  EXPECT_THROW(ini.WriteString("A", "", "x"), EAssertion);
  EXPECT_THROW(ini.WriteString("A]", "k", "x"), EAssertion);
  EXPECT_TRUE(ini.Sections().empty());
}

TEST(IniFileNew, NastyFiles) {
  TTempDir dir;
  // The explicit length 10 keeps the embedded NUL byte in the content.
  EXPECT_THROW(TIniFile(dir.write("nul-byte.ini", std::string("[A]\nk=v\0x\n", 10))), EDataErr);
  EXPECT_THROW(TIniFile(dir.write("odd.ini", "\xFF\xFE[\0A")), EDataErr);
  EXPECT_THROW(TIniFile{dir.path()}, EFileError);  // a folder, not a file

  const std::string huge(1 << 20, 'v');
  // With a 1 MiB value and CR-only line ends, a save keeps the bare CRs and ends the new key with
  // one too.
  TIniFile big(dir.write("big.ini", "[A]\rk=" + huge + "\r[B]\rj=2"));  // CR-only line ends
  EXPECT_EQ(big.ReadString("A", "k", "").size(), huge.size());
  EXPECT_EQ(big.ReadInteger("B", "j", 0), 2);
  big.WriteString("B", "n", "3");
  big.UpdateFile();
  EXPECT_EQ(dir.read("big.ini"), "[A]\rk=" + huge + "\r[B]\rj=2\rn=3\r");

  TIniFile junk(dir.write("junk.ini", "[unclosed\n=novalue\n[]\n==\n"));
  // "[unclosed" opens no section, "[]" opens one with an empty name, and "=novalue" and "==" have
  // empty keys, so no key survives.
  EXPECT_EQ(junk.Sections(), std::vector<std::string>{""});
  EXPECT_TRUE(junk.Keys("").empty());
}

TEST(IniFileNew, ManyKeysReadBack) {
  // As many keys as the mapper's file may hold.
  TTempDir dir;
  TIniFile ini(dir.file("many.ini"));
  // The sum counts keys whose read value equals the number in their own name. 20000 only comes out
  // if every key is listed once by the case-blind Keys and reads back its own value.
  for (int i = 0; i < 20000; ++i) ini.WriteInteger("Dead", "k" + std::to_string(i), i);
  int sum = 0;
  for (const auto& key : ini.Keys("dead")) sum += ini.ReadInteger("Dead", key, 0) == std::stoi(key.substr(1));
  EXPECT_EQ(sum, 20000);
}
