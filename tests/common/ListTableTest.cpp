// A list's table: written by the builder, read back in place, and never
// trusted once the list changed or the table was damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/Errors.h"
#include "common/ListTable.h"
#include "common/ListTableWriter.h"
#include "session/TempDir.h"

using namespace vorn;

namespace {

// Comments, blanks, tabs and CR LF as list files have them; "same" twice
// as a value, "x" once without a value.
const char* const kList =
    "// a header\r\n"
    "b+|the\r\n"
    "\ta+k#+m|same  // a note\r\n"
    "\r\n"
    "a+|same\r\n"
    "x|\r\n"
    "c+|the end\r\n";

// Copies a borrowed view into an owned string so it can be compared with the expected optionals;
// no result stays nullopt.
std::optional<std::string> Found(std::optional<std::string_view> v) {
  return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

class ListTableFiles : public ::testing::Test {
protected:
  // Writes kList as Chords.lst, builds Chords.tbl beside it with the chosen indexes (both by
  // default), and returns the list's path.
  std::string Built(uint32_t indexes = LTI_BY_NAME | LTI_BY_VALUE) {
    const std::string list = fDir.write("Chords.lst", kList);
    WriteListTable(list, indexes);
    return list;
  }
  // The table's bytes with f applied, written back.
  void Change(const std::function<void(std::string&)>& f) {
    std::string bytes = fDir.read("Chords.tbl");
    f(bytes);
    fDir.write("Chords.tbl", bytes);
  }
  TTempDir fDir;
};

}  // namespace

TEST(ListTablePath, NamesTheTableBesideItsList) {
  // The extension is replaced, or ".tbl" is appended when the name has none.
  EXPECT_EQ(ListTablePath("/d/en-US/chorded/Chords2spl.lst"), "/d/en-US/chorded/Chords2spl.tbl");
  EXPECT_EQ(ListTablePath("/d/words"), "/d/words.tbl");
}

TEST_F(ListTableFiles, ATableAnswersAsItsCleanedListDoes) {
  const auto table = TListTable::OpenFor(Built());
  ASSERT_TRUE(table);
  // Five entries: the header comment and blank line are dropped, the tab and trailing comment are
  // cleaned off "a+k#+m", and "x" stays with an empty value.
  ASSERT_EQ(table->Count(), 5u);
  const char* const order[][2] = {{"b+", "the"}, {"a+k#+m", "same"}, {"a+", "same"}, {"x", ""}, {"c+", "the end"}};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(table->Name(i), order[i][0]);
    EXPECT_EQ(table->Value(i), order[i][1]);
  }
  struct {
    const char* name;
    std::optional<std::string> value;
  } names[] = {{"a+", "same"}, {"a+k#+m", "same"}, {"c+", "the end"}, {"x", ""}, {"a", std::nullopt},
               {"a+k", std::nullopt}, {"d+", std::nullopt}, {"", std::nullopt}, {"A+", std::nullopt}};
  // Find matches whole names with case: "A+", the prefixes "a" and "a+k", and the empty name are
  // not found.
  for (const auto& c : names) EXPECT_EQ(Found(table->Find(c.name)), c.value) << c.name;
  struct {
    const char* value;
    std::optional<std::string> first;
  } values[] = {{"same", "a+k#+m"}, {"the", "b+"}, {"the end", "c+"}, {"", "x"}, {"th", std::nullopt},
                {"zzz", std::nullopt}};
  // FirstNameOf gives the first name in file order, so "same" finds "a+k#+m" before "a+"; the
  // empty value finds "x".
  for (const auto& c : values) EXPECT_EQ(Found(table->FirstNameOf(c.value)), c.first) << c.value;
}

TEST_F(ListTableFiles, ALookupTheTableWasNotBuiltForFindsNothing) {
  const auto byValue = TListTable::OpenFor(Built(LTI_BY_VALUE));
  ASSERT_TRUE(byValue);
  EXPECT_EQ(byValue->Indexes(), uint32_t{LTI_BY_VALUE});
  // A table built by value only gives no result for a name lookup rather than raising.
  EXPECT_FALSE(byValue->Find("a+"));
  EXPECT_EQ(Found(byValue->FirstNameOf("the")), "b+");
}

TEST_F(ListTableFiles, TheSameListBuildsTheSameBytes) {
  const std::string list = Built();
  // BuildListTable returns the bytes without writing them, and they must match the file
  // WriteListTable wrote.
  EXPECT_EQ(BuildListTable(list, LTI_BY_NAME | LTI_BY_VALUE), fDir.read("Chords.tbl"));
}

TEST_F(ListTableFiles, WithoutATableThereIsNothingToOpen) {
  const std::string list = fDir.write("Chords.lst", kList);
  // stale starts true to show that OpenFor sets it to false when there is no table at all.
  bool stale = true;
  EXPECT_FALSE(TListTable::OpenFor(list, &stale));
  EXPECT_FALSE(stale);
}

TEST_F(ListTableFiles, AnEditedListMakesItsTableStale) {
  const std::string list = Built();
  struct {
    const char* what;
    std::string text;
  } edits[] = {
      {"a value changed, same size", std::string(kList).replace(std::string(kList).find("the end"), 7, "the fin")},
      {"a line added", std::string(kList) + "d+|dog\r\n"},
      {"emptied", ""},
  };
  for (const auto& e : edits) {
    fDir.write("Chords.lst", e.text);
    bool stale = false;
    // The same-size edit shows that a stale table is caught even when the list's length did not
    // change.
    EXPECT_FALSE(TListTable::OpenFor(list, &stale)) << e.what;
    EXPECT_TRUE(stale) << e.what;
  }
  fDir.write("Chords.lst", kList);  // back as it was built
  // The list was rewritten after the table was built, yet with the built bytes back the table
  // opens again.
  EXPECT_TRUE(TListTable::OpenFor(list));
}

TEST_F(ListTableFiles, ADamagedTableIsAnErrorNamingIt) {
  const std::string list = Built();
  const std::string good = fDir.read("Chords.tbl");
  struct {
    const char* what;
    std::function<void(std::string&)> change;
    const char* why;
  } damages[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 3); }, "cut short or too long"},
      {"cut in its header", [](std::string& b) { b.resize(20); }, "cut short"},
      {"a byte of its text changed", [](std::string& b) { b[b.size() - 2] ^= 0x20; }, "do not match their hash"},
      {"an index changed", [](std::string& b) { b[48 + 4 * 11] ^= 1; }, "do not match their hash"},
      {"another file", [](std::string& b) { b.replace(0, 8, "NOTATABL"); }, "not a list table"},
      {"a later version", [](std::string& b) { b[8] = 9; }, "version 9"},
      {"empty", [](std::string& b) { b.clear(); }, "empty or unreadable"},
  };
  // Unlike a stale table, which only gives nothing, a damaged one raises EDataErr naming the
  // table's path and the reason.
  for (const auto& d : damages) {
    // The good bytes are put back before each damage, so one damage never adds to another.
    fDir.write("Chords.tbl", good);
    Change(d.change);
    EXPECT_THAT([&] { TListTable::OpenFor(list); },
                ::testing::ThrowsMessage<EDataErr>(::testing::AllOf(
                    ::testing::HasSubstr("damaged list table " + fDir.file("Chords.tbl")), ::testing::HasSubstr(d.why))))
        << d.what;
  }
}

TEST_F(ListTableFiles, AListThatWouldNotLoadBuildsNoTable) {
  struct {
    const char* text;
    const char* error;
  } lists[] = {
      {"a+|the\r\na+|other\r\n", "Error in data - duplicate: a+"},
      {"a+|the\r\nnothing\r\n", "Error in data - line without '|'"},
  };
  // The builder refuses a list that the loader would refuse, with the loader's own message.
  for (const auto& l : lists) {
    const std::string list = fDir.write("Bad.lst", l.text);
    EXPECT_THAT([&] { WriteListTable(list, LTI_BY_NAME); },
                ::testing::ThrowsMessage<EDataErr>(::testing::HasSubstr(l.error)))
        << l.text;
  }
  // Without names to look up, a line without '|' is only never found.
  const std::string list = fDir.write("Bad.lst", "a+|the\r\nnothing\r\n");
  // With only the by-value index, the bar-less line is dropped instead of refused, leaving one
  // entry.
  WriteListTable(list, LTI_BY_VALUE);
  const auto table = TListTable::OpenFor(list);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Count(), 1u);
}
