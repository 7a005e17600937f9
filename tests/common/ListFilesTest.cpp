/*
 * Tests the list helpers: clean_list strips comments, control characters and blank lines, and
 * BuildPipeHash turns the cleaned "name|value" lines into a hash, stopping at the first duplicate
 * or broken line. load_pipe_hash does the same straight from a file, and the last test holds the
 * two paths to equal results and equal messages. Also covered are load_pipe_file, which lowers
 * names and skips bad lines, save_pipe_hash, and append_line, which keeps a file's own encoding.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/ListFiles.h"

using namespace vorn;

namespace {

const std::string kFixtures = std::string(VORN_FIXTURES) + "common/";

// Builds the in-memory list that BuildPipeHash expects, through the same clean_list step a file
// load uses.
TStringList Cleaned(std::vector<std::string> lines) {
  TStringList list;
  list.lines = std::move(lines);
  clean_list(list);
  return list;
}

// Only EDataErr is caught; any other exception escapes and fails the test instead of being
// compared as text.
std::string DataErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDataErr& e) {
    return e.what();
  }
  return "(no EDataErr)";
}

}  // namespace

TEST(CleanList, LineRules) {
  struct Case { std::string line; std::string kept; };  // kept "" = dropped
  // "//" starts a comment only after a blank, so "x//y" stays. Leading control characters and
  // blanks go, and so do tabs inside a line, but 0x7F stays. A CR inside a line is dropped while
  // its LF is kept.
  const Case cases[] = {
      {"abc|def // a note", "abc|def"},
      {"abc|x//y", "abc|x//y"},
      {"   // a note", ""},
      {"     ", ""},
      {"//", ""},
      {"  //  ", ""},
      {"\t//", ""},
      {"ab\tc|d", "abc|d"},
      {"abc |def", "abc |def"},
      {"\x01\x02 abc|def \x7F", "abc|def \x7F"},
      {"a|b\r\nc", "a|b\nc"},
      {"name|value // cut // twice", "name|value"},
      {"//no blank after slashes", "//no blank after slashes"},
  };
  for (const auto& c : cases) {
    const TStringList list = Cleaned({c.line});
    // An empty expected string marks a line that clean_list must drop.
    if (c.kept.empty()) EXPECT_EQ(list.Count(), 0u) << c.line;
    else EXPECT_EQ(list.lines, std::vector<std::string>{c.kept}) << c.line;
  }
}

TEST(CleanList, KeepsOrderAndSetsThePipeSeparator) {
  TStringList list = Cleaned({"b|2", "", "// x", "a|1", "c|3"});
  EXPECT_EQ(list.lines, (std::vector<std::string>{"b|2", "a|1", "c|3"}));
  // clean_list also sets the list's name/value separator to '|', which BuildPipeHash relies on.
  EXPECT_EQ(list.nameValueSeparator, '|');
}

TEST(PipeHash, BuildsPairsSplittingAtTheFirstBar) {
  TPipeHash hash;
  // The split is at the first bar and the name is not trimmed, so "k " and "k" are different names
  // and no duplicate.
  BuildPipeHash(hash, Cleaned({"abc|def // note", "x|a|b", "k |v", "k|w"}), true);
  EXPECT_EQ(hash, (TPipeHash{{"abc", "def"}, {"x", "a|b"}, {"k ", "v"}, {"k", "w"}}));
}

TEST(PipeHash, DuplicateNameStopsTheBuildKeepingWhatCameBefore) {
  TStringList list;
  list.LoadFromFile(kFixtures + "duplicate.lst");
  clean_list(list);
  TPipeHash hash;
  // The build stops at the repeated name "ab", and the entries put in before it stay in the hash.
  EXPECT_EQ(DataErrorOf([&] { BuildPipeHash(hash, list, true); }), "Error in data - duplicate: ab");
  EXPECT_EQ(hash, (TPipeHash{{"ab", "first"}, {"cd", "x"}}));
}

TEST(PipeHash, WithoutClearingAnEarlierNameIsADuplicate) {
  // With false, the hash is not cleared, so a built-in "a+" counts as a duplicate. "b+" is already
  // added when the error comes, and true clears the hash before building.
  TPipeHash hash{{"a+", "built in"}};
  EXPECT_EQ(DataErrorOf([&] { BuildPipeHash(hash, Cleaned({"b+|new", "a+|mine"}), false); }),
            "Error in data - duplicate: a+");
  EXPECT_EQ(hash.at("b+"), "new");
  BuildPipeHash(hash, Cleaned({"z+|only"}), true);
  EXPECT_EQ(hash, (TPipeHash{{"z+", "only"}}));
}

TEST(PipeHash, BrokenLinesNameTheFileAndQuoteTheLine) {
  struct Case { const char* file; const char* reason; const char* quoted; };
  const Case cases[] = {
      {"no-bar.lst", "without '|'", "\"broken line\""},
      {"blank-name.lst", "blank name", "\"|value\""},
  };
  for (const auto& c : cases) {
    TPipeHash hash;
    // The message must carry the file's path, the reason and the offending line in quotes.
    const std::string msg = DataErrorOf([&] { load_pipe_hash(kFixtures + c.file, hash); });
    EXPECT_NE(msg.find(kFixtures + c.file), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.quoted), std::string::npos) << msg;
  }
}

TEST(PipeHash, AHugeBrokenLineIsQuotedShort) {
  TTempDir dir;
  dir.write("huge.lst", std::string(1 << 20, 'x') + "\r\n");
  TPipeHash hash;
  const std::string msg = DataErrorOf([&] { load_pipe_hash(dir.file("huge.lst"), hash); });
  EXPECT_NE(msg.find("without '|'"), std::string::npos);
  // A 1 MiB line without a bar must still give a message under 300 characters, so the quoted line
  // is cut short.
  EXPECT_LT(msg.size(), 300u);
}

TEST(PipeHash, LoadsEveryEncodingAndLineEnd) {
  struct Case { const char* file; TPipeHash expected; };
  const Case cases[] = {
      {"utf16le.lst", {{"ab", "\xC3\xA9t\xC3\xA9"}, {"c+", "\xF0\x9F\x98\x80"}}},
      {"utf16be.lst", {{"ab", "\xC3\xA9t\xC3\xA9"}, {"c+", "\xF0\x9F\x98\x80"}}},
      {"cp1252.lst", {{"caf\xC3\xA9", "coffee shop"}, {"na\xC3\xAFve", "na\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D"}}},
      {"cr-only.lst", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
  };
  for (const auto& c : cases) {
    // The stale entry shows that load_pipe_hash empties the hash before loading. UTF-16 in either
    // byte order and Windows-1252 all come out as UTF-8.
    TPipeHash hash{{"stale", "entry"}};
    load_pipe_hash(kFixtures + c.file, hash);
    EXPECT_EQ(hash, c.expected) << c.file;
  }
}

TEST(PipeHash, NastyFilesFailCleanly) {
  for (const char* file : {"nul-byte.lst", "utf16-odd.lst"}) {
    TPipeHash hash;
    const std::string msg = DataErrorOf([&] { load_pipe_hash(kFixtures + file, hash); });
    EXPECT_NE(msg.find(file), std::string::npos) << msg;
  }
  TPipeHash hash;
  // A missing file raises EFileError, unlike the damaged files above, which raise EDataErr.
  EXPECT_THROW(load_pipe_hash(kFixtures + "missing.lst", hash), EFileError);
}

TEST(LenientPipeFile, SkipsBadLinesAndKeepsTheFirstOccurrence) {
  TTempDir dir;
  dir.write("map.lst",
            "\xEF\xBB\xBF" "AB+|  First  \r\n"
            "// comment|x\n"
            "cd|has // slashes\n"
            "|starts with bar\n"
            "no bar at all\r"
            "ab+|second\n"
            "Ef+ |tail|more\n");
  TPipeHash lower;
  load_pipe_file(dir.file("map.lst"), lower, false);
  // With false, names are lowered, so "ab+" repeats "AB+" and the first one wins; with true, both
  // stay. The BOM, comment line, bar-less line and empty name are skipped. Values are trimmed,
  // split at the first bar, and the "cd" line is absent from both results.
  EXPECT_EQ(lower, (TPipeHash{{"ab+", "First"}, {"ef+ ", "tail|more"}}));
  TPipeHash exact;
  load_pipe_file(dir.file("map.lst"), exact, true);
  EXPECT_EQ(exact, (TPipeHash{{"AB+", "First"}, {"ab+", "second"}, {"Ef+ ", "tail|more"}}));
}

TEST(SavePipeHash, HeaderThenPairsWithCrLf) {
  TTempDir dir;
  const TPipeHash hash{{"the cat", "sat"}, {"a", "b"}, {"\xC3\xA9t\xC3\xA9", "summer"}};
  // A plain byte comparison puts the UTF-8 name after every ASCII name, since its first byte 0xC3
  // is above 't'.
  const TKeyComparer byName = [](const std::string& a, const std::string& b) { return a < b; };
  save_pipe_hash(hash, dir.file("n.lst"), byName, true, "// custom sequence completions");
  EXPECT_EQ(dir.read("n.lst"),
            "// custom sequence completions\r\na|b\r\nthe cat|sat\r\n\xC3\xA9t\xC3\xA9|summer\r\n");
  save_pipe_hash(hash, dir.file("v.lst"), byName, false, "// h");
  // With false, each line is written value|name, and the comparer then orders by the value: b,
  // sat, summer.
  EXPECT_EQ(dir.read("v.lst"), "// h\r\nb|a\r\nsat|the cat\r\nsummer|\xC3\xA9t\xC3\xA9\r\n");
}

TEST(SavePipeHash, WithoutComparerEveryPairIsWrittenAndReadsBack) {
  TTempDir dir;
  TPipeHash hash;
  for (int i = 0; i < 200; ++i) hash["w" + std::to_string(i)] = "next " + std::to_string(i);
  // Without a comparer the line order is not fixed, so the check reads the file back instead of
  // comparing bytes.
  save_pipe_hash(hash, dir.file("s.lst"), nullptr, true, "// custom sequence completions");
  TPipeHash back;
  load_pipe_hash(dir.file("s.lst"), back);
  EXPECT_EQ(back, hash);
}

TEST(SavePipeHash, EmptyHashWritesOnlyTheHeader) {
  TTempDir dir;
  save_pipe_hash({}, dir.file("e.lst"), nullptr, true, "// custom sequence completions");
  EXPECT_EQ(dir.read("e.lst"), "// custom sequence completions\r\n");
}

TEST(AppendLine, AddsALineInTheFilesOwnEncoding) {
  TTempDir dir;
  struct Case { std::string before, text, after; };
  // Windows-1252 stays Windows-1252 while the new word fits. Otherwise the whole file becomes
  // UTF-8, including its old "caf\xE9". A UTF-8 BOM is kept, and UTF-16LE gets the word and CR LF
  // as 16-bit units.
  const Case cases[] = {
      {"", "word", "word\r\n"},
      {"one\r\n", "two", "one\r\ntwo\r\n"},
      {"one", "two", "one\r\ntwo\r\n"},  // a last line without its end is not joined
      {"caf\xE9\r\n", "na\xC3\xAFve", "caf\xE9\r\nna\xEFve\r\n"},  // Windows-1252 stays so
      {"caf\xE9\r\n", "\xCE\xA9", "caf\xC3\xA9\r\n\xCE\xA9\r\n"},  // ... unless it cannot hold the word
      {"\xEF\xBB\xBFone\r\n", "\xC3\xA9", "\xEF\xBB\xBFone\r\n\xC3\xA9\r\n"},
      {std::string("\xFF\xFEo\0\r\0\n\0", 8), "\xC3\xA9", std::string("\xFF\xFEo\0\r\0\n\0\xE9\0\r\0\n\0", 14)},
  };
  for (const auto& c : cases) {
    dir.write("dict.txt", c.before);
    append_line(dir.file("dict.txt"), c.text);
    EXPECT_EQ(dir.read("dict.txt"), c.after) << c.text;
  }
}

TEST(AppendLine, MissingFileIsAnError) {
  TTempDir dir;
  EXPECT_THROW(append_line(dir.file("none.txt"), "word"), EFileError);
  // A failed append must not create the file.
  EXPECT_FALSE(std::ifstream(dir.file("none.txt")).good());
}

TEST(PipeHash, LoadingDirectlyMatchesListCleanAndBuild) {
  // load_pipe_hash skips the intermediate list; it must decide exactly as the list path does.
  for (const char* file : {"utf16le.lst", "utf16be.lst", "cp1252.lst", "cr-only.lst", "no-bar.lst",
                           "blank-name.lst", "duplicate.lst", "nul-byte.lst", "utf16-odd.lst", "options.ini"}) {
    // Errors are compared by message, so both paths must fail at the same line with the same text,
    // not just both fail.
    TPipeHash direct, viaList;
    std::string directError, listError;
    try {
      load_pipe_hash(kFixtures + file, direct);
    } catch (const EVorn& e) {
      directError = e.what();
    }
    try {
      TStringList list;
      list.LoadFromFile(kFixtures + file);
      clean_list(list);
      BuildPipeHash(viaList, list, true);
    } catch (const EVorn& e) {
      listError = e.what();
    }
    EXPECT_EQ(direct, viaList) << file;
    EXPECT_EQ(directError, listError) << file;
  }
}
