// The text model object: construction, saving at the end, properties with
// their reload rules, the hint writers and the timing lines.
#include "textmodel/replacer.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "common/Errors.h"
#include "common/VornCommon.h"

namespace vorn {

TReplacer::TReplacer() {
  fCompOptimalList.nameValueSeparator = '|';
  fChordsList.nameValueSeparator = '|';
  fMyChordsList.nameValueSeparator = '|';
}

TReplacer::~TReplacer() { saveUserFiles(); }

// A failed save must leave the old file as it was (the writers replace a file
// only once the new one is complete) and must not stop the shutdown.
void TReplacer::saveUserFiles() noexcept {
  if (!fUserDataLoaded || !fSavesUserFiles) return;
  auto report = [](const std::string& path, const char* what) {
    const std::string line = "Could not save " + path + ": " + what;
    DebugLog(line, 0);
    std::fprintf(stderr, "Vorn: %s\n", line.c_str());
  };
  const std::string chordsPath = fConfigPath + "MyChords.lst";
  try {
    TStringList out = fMyChordsList;
    out.lines.insert(out.lines.begin(), MyChordsHeader);
    out.SaveToFile(chordsPath);
  } catch (const std::exception& e) {
    report(chordsPath, e.what());
  }
  const std::string seqPath = fConfigPath + "mySeqCompletions.lst";
  try {
    save_pipe_hash(fUserWordSeqComplHash, seqPath, nullptr, true, MySeqCompletionsHeader);
  } catch (const std::exception& e) {
    report(seqPath, e.what());
  }
  if (!fContextModel) return;  // without a model nothing was learned
  const std::string countsPath = fConfigPath + TContextLearning::kFileName;
  try {
    fContextLearning.Save(countsPath);
  } catch (const std::exception& e) {
    report(countsPath, e.what());
  }
}

void TReplacer::setRootDataDir(const std::string& v) {
  if (v != fRootDataDir) fListsLoaded = false;
  fRootDataDir = v;
}

void TReplacer::setConfigPath(const std::string& v) {
  if (v == fConfigPath) return;
  // Another user folder: what was read belongs to the old one.
  saveUserFiles();
  fConfigPath = v;
  fUserDataLoaded = false;
  fListsLoaded = false;
}

void TReplacer::setWorldEnglish(bool v) {
  if (v != fWorldEnglish) fListsLoaded = false;
  fWorldEnglish = v;
}

void TReplacer::setIsSimple(bool v) {
  if (v == fIsSimple) return;
  fIsSimple = v;
  if (!fListsLoaded) return;
  try {
    // What was learned in this run is kept: the file on disk is older.
    LoadChordList(false);
    if (!fIsSimple) BuildPipeHash(fChordsHash, fMyChordsList, false);
  } catch (...) {
    // Half-reloaded lists must not be used, nor saved over the user's files.
    fListsLoaded = false;
    throw;
  }
}

std::string TReplacer::getDataDir() const { return get_lists_dir(fRootDataDir, fIsSimple, fWorldEnglish); }

void TReplacer::checkListsLoaded() {
  if (!fListsLoaded) LoadLists();
}

void TReplacer::setTip(const std::string& text, const std::string& suffix) {
  fTextMode = TM_TIP;
  fReplaceText = fShortHints ? text : text + suffix;
  fUnCappedReplaceText = fReplaceText;
}

void TReplacer::setWarn(const std::string& message) {
  fTextMode = TM_WARN;
  fReplaceText = message;
  fUnCappedReplaceText = message;
}

void TReplacer::setAlert(const std::string& message) {
  fTextMode = TM_ALERT;
  fReplaceText = message;
  fUnCappedReplaceText = message;
}

void TReplacer::logTime(const std::string& text, bool restart) {
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  DebugLogF(0, "%d (total:%d) - %s", static_cast<int>(now - fLastLogTime), static_cast<int>(now - fStartLogTime),
            text.c_str());
  fLastLogTime = now;
  if (restart) fStartLogTime = now;
}

}  // namespace vorn
