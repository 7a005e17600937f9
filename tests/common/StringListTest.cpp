/*
 * Tests TStringList: name/value access around a separator, case-blind names beyond ASCII, and
 * SetValue. Also the splitting of text at any line end, how a load detects the encoding and a save
 * reuses it, and the errors for broken or missing files.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/StringList.h"

using namespace vorn;

namespace {
const std::string kFixtures = std::string(VORN_FIXTURES) + "common/";
}

TEST(StringList, NameValueAccess) {
  TStringList list;
  list.nameValueSeparator = '|';
  list.Add("a+|apple");
  list.Add("no separator");
  list.Add("b+|x|y");
  // A line without the separator has an empty name and value. The value keeps every later
  // separator, and names match with case unless asked otherwise.
  EXPECT_EQ(list.Names(0), "a+");
  EXPECT_EQ(list.ValueFromIndex(0), "apple");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.ValueFromIndex(2), "x|y");
  EXPECT_EQ(list.IndexOfName("b+"), 2);
  EXPECT_EQ(list.IndexOfName("A+"), -1);
  EXPECT_EQ(list.IndexOf("no separator"), 1);
  EXPECT_EQ(list.Values("a+"), "apple");
  EXPECT_EQ(list.Values("missing"), "");
}

TEST(StringList, CaseInsensitiveNamesWhenAsked) {
  TStringList list;
  // With caseSensitive off, case folding reaches beyond ASCII, so "ÉTÉ" matches "été". The default
  // separator here is '='.
  list.caseSensitive = false;
  list.Add("Interface/FontSize=12");
  list.Add("\xC3\x89T\xC3\x89=summer");
  EXPECT_EQ(list.IndexOfName("interface/fontsize"), 0);
  EXPECT_EQ(list.Values("\xC3\xA9t\xC3\xA9"), "summer");
}

TEST(StringList, SetValueReplacesAppendsAndRemoves) {
  TStringList list;
  list.Add("a=1");
  list.Add("b=2");
  list.SetValue("a", "10");
  list.SetValue("c", "3");
  EXPECT_EQ(list.lines, (std::vector<std::string>{"a=10", "b=2", "c=3"}));
  // An empty value removes the line; for a missing name it does nothing.
  list.SetValue("b", "");
  list.SetValue("missing", "");
  EXPECT_EQ(list.lines, (std::vector<std::string>{"a=10", "c=3"}));
}

TEST(StringList, SplitsLinesAtAnyLineEnd) {
  struct Case { std::string text; std::vector<std::string> lines; };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
  };
  // CR LF, LF and CR each end a line, and a final line end adds no empty line. "a\r\r\nb" holds a
  // CR and then a CR LF, so an empty line lies between.
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(StringList, DecodesByByteOrderMarkAndRemembersTheEncoding) {
  struct Case { const char* file; TTextEncoding enc; std::vector<std::string> lines; };
  const Case cases[] = {
      {"utf16le.lst", TTextEncoding::Utf16LE, {"// header", "ab|\xC3\xA9t\xC3\xA9", "c+|\xF0\x9F\x98\x80"}},
      {"utf16be.lst", TTextEncoding::Utf16BE, {"// header", "ab|\xC3\xA9t\xC3\xA9", "c+|\xF0\x9F\x98\x80"}},
      {"cp1252.lst", TTextEncoding::Cp1252,
       {"// old file in the Windows code page", "caf\xC3\xA9|coffee shop",
        "na\xC3\xAFve|na\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D"}},
      {"cr-only.lst", TTextEncoding::Utf8, {"a|1", "b|2", "", "c|3"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.LoadFromFile(kFixtures + c.file);
    // The loaded encoding is remembered, and a file without a mark is UTF-8. The blank line in
    // cr-only.lst is kept because loading does no cleaning.
    EXPECT_EQ(list.encoding, c.enc) << c.file;
    EXPECT_EQ(list.lines, c.lines) << c.file;
    EXPECT_EQ(list.fileName, kFixtures + c.file);
  }
}

TEST(StringList, SavesInTheEncodingItWasReadIn) {
  TTempDir dir;
  // Each fixture ends every line with CR LF, so a load and save gives it back byte for byte.
  for (const char* name : {"utf16le.lst", "utf16be.lst", "cp1252.lst"}) {
    TStringList list;
    list.LoadFromFile(kFixtures + name);
    list.SaveToFile(dir.file(name));
    EXPECT_EQ(dir.read(name), ReadFileBytes(kFixtures + name)) << name;
  }
  const std::string withMark = "\xEF\xBB\xBF" "caf\xC3\xA9|x\r\n";
  dir.write("bom.lst", withMark);
  TStringList list;
  list.LoadFromFile(dir.file("bom.lst"));
  EXPECT_EQ(list.encoding, TTextEncoding::Utf8Bom);
  EXPECT_EQ(list.lines, std::vector<std::string>{"caf\xC3\xA9|x"});
  list.SaveToFile(dir.file("bom.lst"));
  // A UTF-8 file with a BOM is saved with its BOM again.
  EXPECT_EQ(dir.read("bom.lst"), withMark);
}

TEST(StringList, AnEightBitListThatGainsForeignCharactersIsSavedAsUtf8) {
  TTempDir dir;
  TStringList list;
  list.LoadFromFile(kFixtures + "cp1252.lst");
  list.Add("om|\xCE\xA9");  // Greek Omega: not in the code page
  list.SaveToFile(dir.file("out.lst"));
  TStringList again;
  again.LoadFromFile(dir.file("out.lst"));
  // The whole file is saved as UTF-8, so it reads back as UTF-8 with the same lines.
  EXPECT_EQ(again.encoding, TTextEncoding::Utf8);
  EXPECT_EQ(again.lines, list.lines);
}

TEST(StringList, NewListsAreUtf8WithCrLf) {
  TTempDir dir;
  TStringList list;
  list.Add("caf\xC3\xA9");
  list.Add("");
  list.Add("x");
  list.SaveToFile(dir.file("new.lst"));
  // A new list is saved as UTF-8 without a BOM, with CR LF after every line, the last and empty
  // ones included.
  EXPECT_EQ(dir.read("new.lst"), "caf\xC3\xA9\r\n\r\nx\r\n");
}

TEST(StringList, BrokenFilesFailWithADataErrorNamingTheFile) {
  struct Case { const char* file; const char* reason; };
  const Case cases[] = {
      {"utf16-odd.lst", "odd number of bytes"},
      {"utf16-lone-surrogate.lst", "unpaired surrogate"},
      {"nul-byte.lst", "NUL"},
      {"bom-invalid-utf8.lst", "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    TStringList list;
    // A line added beforehand shows whether a failed load touched the list.
    list.Add("kept");
    try {
      list.LoadFromFile(kFixtures + c.file);
      ADD_FAILURE() << c.file << " loaded";
    } catch (const EDataErr& e) {
      EXPECT_NE(std::string(e.what()).find(kFixtures + c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.lines, std::vector<std::string>{"kept"}) << "a failed load leaves the list as it was";
  }
}

TEST(StringList, MissingFileRaisesAFileErrorNamingThePath) {
  TStringList list;
  try {
    // A missing file raises EFileError, not EDataErr, and the message carries the full path.
    list.LoadFromFile("/nonexistent/folder/list.lst");
    FAIL() << "loaded a missing file";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/list.lst"), std::string::npos);
  }
}

TEST(StringList, OneMegabyteLineLoads) {
  TTempDir dir;
  const std::string longLine(1 << 20, 'x');
  dir.write("long.lst", "a|1\r\n" + longLine + "|2\r\nb|3");
  TStringList list;
  list.LoadFromFile(dir.file("long.lst"));
  ASSERT_EQ(list.Count(), 3u);
  // The line is 1 MiB plus its two bytes "|2", and the last line loads though it has no line end.
  EXPECT_EQ(list[1].size(), longLine.size() + 2);
  EXPECT_EQ(list[2], "b|3");
}
