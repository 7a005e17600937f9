// The text model object: construction, saving, properties with
// their reload rules, the hint writers and the timing lines.
#include "textmodel/replacer.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/VornCommon.h"

namespace vorn {

TReplacer::TReplacer() {
  fCompOptimalList.nameValueSeparator = '|';
  fChordsList.nameValueSeparator = '|';
  fMyChordsList.nameValueSeparator = '|';
}

TReplacer::~TReplacer() = default;

// A failed save must leave the old file as it was (the writers replace a file
// only once the new one is complete); every file is tried, and the failures
// are told together.
void TReplacer::SaveUserFiles() {
  if (!fUserDataLoaded || !fSavesUserFiles) return;
  std::string failures;
  auto attempt = [&failures](const std::string& path, auto&& save) {
    try {
      save();
    } catch (const std::exception& e) {
      failures += (failures.empty() ? "" : "; ") + path + ": " + e.what();
    }
  };
  const std::string chordsPath = fConfigPath + "MyChords.lst";
  attempt(chordsPath, [&] {
    TStringList out = fMyChordsList;
    out.lines.insert(out.lines.begin(), MyChordsHeader);
    out.SaveToFile(chordsPath);
  });
  const std::string seqPath = fConfigPath + "mySeqCompletions.lst";
  attempt(seqPath, [&] { save_pipe_hash(fUserWordSeqComplHash, seqPath, nullptr, true, MySeqCompletionsHeader); });
  if (fContextModel) {  // without a model nothing was learned
    const std::string countsPath = fConfigPath + TContextLearning::kFileName;
    attempt(countsPath, [&] { fContextLearning.Save(countsPath); });
  }
  if (!failures.empty()) throw EFileError("could not save " + failures);
}

// Moving to another user folder goes on whatever the old one does: a failure
// is logged and told on standard error.
void TReplacer::saveUserFiles() noexcept {
  try {
    SaveUserFiles();
  } catch (const std::exception& e) {
    DebugLog(std::string("Vorn ") + e.what(), logcat::TextSteps);
    std::fprintf(stderr, "Vorn: %s\n", e.what());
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
    if (!fIsSimple) fChordsHash.Add(fMyChordsList);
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
  DebugLogF(logcat::TextSteps, "%d (total:%d) - %s", static_cast<int>(now - fLastLogTime),
            static_cast<int>(now - fStartLogTime), text.c_str());
  fLastLogTime = now;
  if (restart) fStartLogTime = now;
}

}  // namespace vorn
