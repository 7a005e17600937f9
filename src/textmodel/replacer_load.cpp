// Loading the list files into the text model.
#include <string_view>
#include <unordered_set>

#include "common/Errors.h"
#include "common/FileUtil.h"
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

void buildHash(TPipeHash& hash, const TStringList& list, bool clearFirst) {
  namingFile(list.fileName, [&] { BuildPipeHash(hash, list, clearFirst); });
}

// A built-in chord file is installed with the program; without it the
// installation is broken.
void requireFile(const std::string& path) {
  if (!FileExists(path)) throw EAssertion("missing chord list " + path, "replacer");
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
    for (size_t i = 0; i < fMyChordsList.Count(); ++i) {
      const auto it = fChordsHash.find(fMyChordsList.Names(i));
      if (it != fChordsHash.end() && it->second == fMyChordsList.ValueFromIndex(i)) fChordsHash.erase(it);
    }
  }
  if (!fUserDataLoaded) {
    const std::string path = fConfigPath + "MyChords.lst";
    fMyChordsList.Clear();
    readList(path, fMyChordsList);
    if (fMyChordsList.Count() == 0) throw EDataErr("empty file: " + path);
    clean_list(fMyChordsList);
  }
  buildHash(fChordsHash, fMyChordsList, false);
  fUserDataLoaded = true;  // only a list that loaded whole is ever saved back
  logTime("end loadlists", true);
  fListsLoaded = true;
}

void TReplacer::LoadChordList(bool reloadUserSequences) {
  fDataDir = getDataDir();
  loadHash(fDataDir + "completions.lst", fCompletionsHash);

  fCompOptimalList.Clear();
  readList(fDataDir + "completionsOptShift.lst", fCompOptimalList);
  clean_list(fCompOptimalList);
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
  if (!fIsSimple) {
    const std::string chordsPath = fDataDir + "Chords2spl.lst";
    requireFile(chordsPath);
    readList(chordsPath, fChordsList);
    clean_list(fChordsList);
    logTime("load chordListFile", false);
    buildHash(fChordsHash, fChordsList, true);
    logTime("BuildPipeHash fChordsHash", false);

    const std::string variantsPath = fDataDir + "Chords2spl-variants.lst";
    requireFile(variantsPath);
    TStringList variants;
    readList(variantsPath, variants);
    clean_list(variants);
    logTime("load chordListFile variants", false);
    buildHash(fChordsHashVariants, variants, true);
    logTime("BuildPipeHash fChordsHashVariants", false);

    const std::string prefixPath = fDataDir + "ChordPrefixes.lst";
    requireFile(prefixPath);
    TStringList prefixes;
    readList(prefixPath, prefixes);
    clean_list(prefixes);
    logTime("load prefixListFile", false);
    buildHash(fPrefixHash, prefixes, true);
    logTime("BuildPipeHash fPrefixHash", false);
  }
  rebuildChordIndex();
  logTime("end LoadChordList", true);
}

}  // namespace vorn
