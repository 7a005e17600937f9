// The text model on built-in lists with their tables: the same answers as on
// the lists alone; a stale or damaged table is passed over for its list.
#include <algorithm>

#include "ReplacerTest.h"
#include "common/Errors.h"
#include "common/ListTable.h"
#include "common/ListTableWriter.h"
#include "textmodel/BuiltInTables.h"

namespace vorn::test {
namespace {

class TableReplacer : public TReplacer {
public:
  using TReplacer::fChordsListTable;
  using TReplacer::fCompOptimalTable;
  using TReplacer::findOptimalCompletion;
};

class ListTables : public ReplacerTest {
protected:
  // A copy of the fixture lists, with their tables when built.
  std::string DataRoot(bool withTables) {
    const fs::path root = fRoot / (withTables ? "tables" : "lists") / "data";
    fs::create_directories(root);
    fs::copy(FixturePath("data"), root, fs::copy_options::recursive);
    if (withTables)
      for (const char* setting : {"chorded", "simple"})
        for (const TBuiltInTable& t : kBuiltInTables)
          if (const fs::path list = root / "en-US" / setting / t.list; fs::exists(list))
            WriteListTable(list.string(), t.indexes);
    return root.string();
  }
  std::unique_ptr<TableReplacer> Open(const std::string& dataRoot) {
    auto t = std::make_unique<TableReplacer>();
    t->setRootDataDir(dataRoot);
    t->setConfigPath(ConfigDir());
    t->setEnableCompletion(true);
    t->checkListsLoaded();
    return t;
  }
  // Every kind of lookup the lists answer, as "question -> answer" lines.
  static std::vector<std::string> Answers(TableReplacer& t) {
    std::vector<std::string> out;
    std::string e;
    for (const char* chord : {"a+", "c+", "a+k#+m", "w+#+h", "+p", "r+", "b+y", "btw", "a+k", "zz+", ""})
      out.push_back(std::string("chord ") + chord + " -> " + (t.getChord(chord, e) ? e : "(none)"));
    for (const char* chord : {"a+", "a+k", "a+#+k", "a+k#+m", "zz+"})
      out.push_back(std::string("prefix ") + chord + " -> " + (t.getIsPrefix(chord, e) ? e + "|" : "(none)"));
    for (const char* form : {"the", "make", "in the", "at the end", "my own", "be", "they", "The", "nothing"})
      out.push_back(std::string("chord for ") + form + " -> " + t.findChordFor(form));
    for (const char* prefix : {"th", "qu", "ex", "exa", "zq"}) {
      t.Update(prefix);
      out.push_back(std::string("offer ") + prefix + " -> " + t.replace());
    }
    for (const char* word : {"this", "example", "them", "the", "zebra"})
      out.push_back(std::string("keys for ") + word + " -> " + t.findOptimalCompletion(word));
    for (const std::string& line : t.GetChords(true).lines) out.push_back("listed " + line);
    return out;
  }
  static bool Logged(const std::vector<std::string>& log, const std::string& part) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(ListTables, TablesAnswerAsTheirListsDo) {
  const auto lists = Open(DataRoot(false));
  const auto tables = Open(DataRoot(true));
  EXPECT_FALSE(lists->fChordsListTable);
  EXPECT_TRUE(tables->fChordsListTable);  // the tables are what answers
  EXPECT_TRUE(tables->fCompOptimalTable);
  const auto expected = Answers(*lists);
  ASSERT_GT(expected.size(), 40u);
  EXPECT_EQ(Answers(*tables), expected);
}

TEST_F(ListTables, UserChordsBesideATableKeepTheirRules) {
  const std::string root = DataRoot(true);
  auto t = Open(root);
  EXPECT_EQ(t->AddCustChord("other", "a+"), TAddResult::AlreadyThere);  // a built-in chord of the table
  EXPECT_EQ(t->AddCustChord("zebra", "z+"), TAddResult::Added);
  std::string e;
  EXPECT_TRUE(t->getChord("z+", e));
  EXPECT_EQ(e, "zebra");
  t->deleteCustChord("z+");
  EXPECT_FALSE(t->getChord("z+", e));
  // Sorting the chord list names the first chord of the sorted list.
  t->ReorderChords(true, [](TStringList& l) { std::sort(l.lines.begin(), l.lines.end(), std::greater<>()); });
  EXPECT_EQ(t->findChordFor("the"), "c+");
  t.reset();

  // A user chord that is a built-in one stops the load as it does without tables.
  fs::copy_file(FixturePath("config/MyChords.lst"), ConfigFile("MyChords.lst"), fs::copy_options::overwrite_existing);
  append_line(ConfigFile("MyChords.lst"), "a+k#+m|mine");
  auto again = std::make_unique<TableReplacer>();
  again->setRootDataDir(root);
  again->setConfigPath(ConfigDir());
  try {
    again->checkListsLoaded();
    ADD_FAILURE() << "a duplicate user chord loaded";
  } catch (const EDataErr& err) {
    EXPECT_EQ(std::string(err.what()), "Error in data - duplicate: a+k#+m in '" + ConfigFile("MyChords.lst") + "'");
  }
}

TEST_F(ListTables, AnEditedListIsReadInsteadOfItsStaleTable) {
  const std::string root = DataRoot(true);
  const std::string chords = root + "/en-US/chorded/Chords2spl.lst";
  std::string text = ReadFileBytes(chords);
  text.replace(text.find("a+k#+m|make"), 11, "a+k#+m|made");
  WriteFileAtomic(chords, text);
  Log();
  const auto t = Open(root);
  EXPECT_FALSE(t->fChordsListTable);
  EXPECT_TRUE(t->fCompOptimalTable);  // the others are still up to date
  std::string e;
  EXPECT_TRUE(t->getChord("a+k#+m", e));
  EXPECT_EQ(e, "made");
  EXPECT_EQ(t->findChordFor("made"), "a+k#+m");
  EXPECT_EQ(t->findChordFor("make"), "");
  EXPECT_TRUE(Logged(Log(), "list table older than its list, the list is read: " + ListTablePath(chords)));
}

TEST_F(ListTables, ADamagedTableIsLoggedAndItsListRead) {
  const auto expected = Answers(*Open(DataRoot(false)));
  const std::string root = DataRoot(true);
  struct {
    const char* list;
    size_t keep;  // bytes of the table kept
  } damages[] = {{"Chords2spl.lst", 60}, {"ChordPrefixes.lst", 10}, {"completionsOptShift.lst", 0}};
  for (const auto& d : damages) {
    const std::string table = ListTablePath(root + "/en-US/chorded/" + d.list);
    WriteFileAtomic(table, ReadFileBytes(table).substr(0, d.keep));
  }
  // Whole, but without the lookup by name the completions are asked.
  const std::string completions = root + "/en-US/chorded/completions.lst";
  WriteListTable(completions, LTI_BY_VALUE);
  Log();
  const auto t = Open(root);
  EXPECT_FALSE(t->fChordsListTable);
  EXPECT_FALSE(t->fCompOptimalTable);
  const auto log = Log();
  for (const auto& d : damages)
    EXPECT_TRUE(Logged(log, "Vorn damaged list table " + ListTablePath(root + "/en-US/chorded/" + d.list))) << d.list;
  EXPECT_TRUE(Logged(log, "Vorn list table " + ListTablePath(completions) + " lacks a lookup the text model asks"));
  EXPECT_EQ(Answers(*t), expected);
}

}  // namespace
}  // namespace vorn::test
