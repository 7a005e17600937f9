// Loading the list files into the text model.
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "textmodel/BuiltInTables.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// Far above any real dictionary; a larger file is a mistake, not a list.
constexpr uintmax_t kMaxListBytes = uintmax_t{256} << 20;

void checkListSize(const std::string& path) {
  const auto size = FileSize(path);
  if (size && *size > kMaxListBytes)
    throw EDataErr("file too large: " + path + " (" + std::to_string(*size >> 20) + " MB)");
}

void readList(const std::string& path, TStringList& list) {
  checkListSize(path);
  list.LoadFromFile(path);
}

// A built-in chord file is installed with the program; without it the
// installation is broken.
void requireFile(const std::string& path) {
  if (!FileExists(path)) throw EAssertion("missing chord list " + path, "replacer");
}

// Data errors name the file they were found in.
template <class F> void namingFile(const std::string& path, F&& step) {
  try {
    step();
  } catch (const EDataErr& e) {
    const std::string message = e.what();
    if (message.find(path) != std::string::npos) throw;
    throw EDataErr(message + " in '" + path + "'");
  }
}

void loadHash(const std::string& path, TPipeHash& hash) {
  checkListSize(path);
  namingFile(path, [&] { load_pipe_hash(path, hash); });
}

void buildHash(TPipeLookup& lookup, const TStringList& list) {
  lookup.Clear();
  namingFile(list.fileName, [&] { BuildPipeHash(lookup.hash(), list, true); });
}

// The list's table when it was built from the list as it is and answers the
// lookups asked of it; else nothing, and the list is read as without a table.
// A damaged table is an error to see, not one to stop for.
std::shared_ptr<const TListTable> upToDateTable(const std::string& folder, std::string_view list) {
  const std::string listPath = folder + std::string(list);
  const uint32_t indexes = BuiltInTableIndexes(list);
  try {
    bool stale = false;
    std::shared_ptr<const TListTable> table = TListTable::OpenFor(listPath, &stale);
    if (stale) DebugLog("list table older than its list, the list is read: " + ListTablePath(listPath), logcat::TextSteps);
    if (table && (table->Indexes() & indexes) != indexes)
      throw EDataErr("list table " + ListTablePath(listPath) + " lacks a lookup the text model asks");
    return table;
  } catch (const EDataErr& e) {
    DebugLog(std::string("Vorn ") + e.what(), logcat::TextSteps);
    std::fprintf(stderr, "Vorn: %s; the list is read instead\n", e.what());
    return nullptr;
  }
}

// A pipe list into its lookup: its table when up to date, else the list read.
void loadLookup(const std::string& folder, std::string_view list, TPipeLookup& lookup) {
  if (auto table = upToDateTable(folder, list)) {
    lookup.UseTable(std::move(table));
    return;
  }
  lookup.Clear();
  loadHash(folder + std::string(list), lookup.hash());
}

// A built-in chord list into its lookup: its table when up to date, else the
// list read, cleaned (into list) and hashed, with the timing lines of both.
std::shared_ptr<const TListTable> loadChordLookup(const std::string& folder, std::string_view name, TPipeLookup& lookup,
                                                  TStringList& list, const std::function<void(const char*)>& logStep,
                                                  const char* loadStep, const char* hashStep) {
  const std::string path = folder + std::string(name);
  requireFile(path);
  std::shared_ptr<const TListTable> table = upToDateTable(folder, name);
  if (table) {
    logStep(loadStep);
    lookup.UseTable(table);
  } else {
    readList(path, list);
    clean_list(list);
    logStep(loadStep);
    buildHash(lookup, list);
  }
  logStep(hashStep);
  return table;
}

// Keeps the first occurrence of each word, so a word can never be offered
// twice in one cycle, whichever files it came from.
void dropRepeatedWords(TStringList& list) {
  std::vector<bool> keep(list.lines.size(), false);
  {
    std::unordered_set<std::string_view> seen;
    seen.reserve(list.lines.size());
    for (size_t i = 0; i < list.lines.size(); ++i) keep[i] = seen.insert(list.lines[i]).second;
  }
  size_t out = 0;
  for (size_t i = 0; i < list.lines.size(); ++i)
    if (keep[i]) {
      if (out != i) list.lines[out] = std::move(list.lines[i]);
      ++out;
    }
  list.lines.resize(out);
}

}  // namespace

void TReplacer::LoadLists() {
  VORN_ASSERT(!fRootDataDir.empty() && !fConfigPath.empty(), "replacer");
  fListsLoaded = false;
  logTime("LoadLists", true);
  fDataDir = getDataDir();
  // After a failed reload the user's lists in memory are newer than their
  // files (chords added, sequences learned): they are kept, not read again.
  LoadChordList(!fUserDataLoaded);

  if (fIsSimple) {
    // The simple setting keeps the chord hash as it was, and with it the user
    // chords of an earlier load: take those out, or reading them again would
    // report each as a duplicate.
    TPipeHash& chords = fChordsHash.hash();
    for (size_t i = 0; i < fMyChordsList.Count(); ++i) {
      const auto it = chords.find(fMyChordsList.Names(i));
      if (it != chords.end() && it->second == fMyChordsList.ValueFromIndex(i)) chords.erase(it);
    }
  }
  if (!fUserDataLoaded) {
    const std::string path = fConfigPath + "MyChords.lst";
    fMyChordsList.Clear();
    readList(path, fMyChordsList);
    if (fMyChordsList.Count() == 0) throw EDataErr("empty file: " + path);
    clean_list(fMyChordsList);
  }
  namingFile(fMyChordsList.fileName, [&] { fChordsHash.Add(fMyChordsList); });
  fUserDataLoaded = true;  // only a list that loaded whole is ever saved back
  logTime("end loadlists", true);
  fListsLoaded = true;
}

void TReplacer::LoadChordList(bool reloadUserSequences) {
  fDataDir = getDataDir();
  loadLookup(fDataDir, "completions.lst", fCompletionsHash);

  fCompOptimalList.Clear();
  fCompOptimalTable = upToDateTable(fDataDir, "completionsOptShift.lst");
  if (!fCompOptimalTable) {
    readList(fDataDir + "completionsOptShift.lst", fCompOptimalList);
    clean_list(fCompOptimalList);
  }
  logTime("load fCompOptimalList", false);

  // The index is rebuilt below; until then it must not claim stale words.
  fWordIndex.Clear();
  readList(fDataDir + "fullWordList.lst", fWordList);
  logTime("load fWordList", false);

  loadHash(fDataDir + "seqCompletions.lst", fWordSeqComplHash);
  if (reloadUserSequences) loadHash(fConfigPath + "mySeqCompletions.lst", fUserWordSeqComplHash);

  TStringList dictionary;
  readList(fConfigPath + "MyDictionary.txt", dictionary);
  fWordList.lines.insert(fWordList.lines.end(), std::make_move_iterator(dictionary.lines.begin()),
                         std::make_move_iterator(dictionary.lines.end()));
  logTime("clean fWordList", false);
  clean_list(fWordList);
  fWordList.caseSensitive = true;
  dropRepeatedWords(fWordList);
  fWordIndex.Build(fWordList.lines);
  loadContextModel(reloadUserSequences);
  mapModelWords();
  if (fContextModel) logTime("load context model", false);

  fChordsList.Clear();
  fChordsListTable.reset();
  if (!fIsSimple) {
    const auto logStep = [this](const char* step) { logTime(step, false); };
    // The chord list's table also names the first chord of a long form.
    fChordsListTable = loadChordLookup(fDataDir, "Chords2spl.lst", fChordsHash, fChordsList, logStep,
                                       "load chordListFile", "BuildPipeHash fChordsHash");
    TStringList variants, prefixes;
    loadChordLookup(fDataDir, "Chords2spl-variants.lst", fChordsHashVariants, variants, logStep,
                    "load chordListFile variants", "BuildPipeHash fChordsHashVariants");
    loadChordLookup(fDataDir, "ChordPrefixes.lst", fPrefixHash, prefixes, logStep, "load prefixListFile",
                    "BuildPipeHash fPrefixHash");
  }
  rebuildChordIndex();
  logTime("end LoadChordList", true);
}

}  // namespace vorn
