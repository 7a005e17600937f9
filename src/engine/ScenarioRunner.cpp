#include "engine/ScenarioRunner.h"

#include "common/DebugLog.h"
#include "common/Errors.h"
#include "engine/ScenarioDataSet.h"
#include "engine/VornEngine.h"
#include "textmodel/replacer.h"

namespace vorn {

TScenarioRunner::TScenarioRunner(TVornEngine& engine, IScenarioHost& host, IMessagePump& pump,
                                 std::string dataSetDir)
    : fEngine(engine), fHost(host), fPump(pump), fDataSetDir(std::move(dataSetDir)) {}

namespace {

// For a run the engine works on the scenarios' own lists and settings and
// hears only scripted keys. However the run ends (a scenario that throws
// among the ways), the user's text model, settings and mode come back, no
// scripted key is left, and swallowing follows the mode again: otherwise
// real keys would never be processed, or be swallowed until a restart.
class TScenarioRun {
public:
  TScenarioRun(TVornEngine& engine, TScenarioDataSet& dataSet)
      : fEngine(engine),
        fUserTextModel(engine.replacer()),
        fUserSettings(engine.settings()),
        fModesBefore(engine.BeginScenarioRun()) {
    fEngine.UseTextModel(dataSet.textModel(), dataSet.settings());
  }
  ~TScenarioRun() {
    fEngine.keys().Script().Clear();
    fEngine.EndScenarioRun(fModesBefore);
    fEngine.UseTextModel(fUserTextModel, fUserSettings);
    fEngine.RecomputeSwallowing();
  }
  TScenarioRun(const TScenarioRun&) = delete;
  TScenarioRun& operator=(const TScenarioRun&) = delete;

private:
  TVornEngine& fEngine;
  TReplacer& fUserTextModel;
  TVornSettings& fUserSettings;
  const TModesBeforeRun fModesBefore;
};

}  // namespace

bool TScenarioRunner::mnTestClick(const std::vector<TScenario>& scenarios) {
  TScenarioDataSet dataSet(fDataSetDir);
  const TScenarioRun run(fEngine, dataSet);
  LogLevels |= LogBit(logcat::Decisions) | LogBit(logcat::Scenarios) | LogBit(logcat::SentText);
  fRun = fFailed = 0;
  for (const TScenario& s : scenarios) {
    fTitle = s.title;
    std::vector<char16_t> keys;
    std::vector<bool> downs;
    ParseKeyScript(s.keys, keys, downs);
    RunScenario(keys, downs, s.mustAppear, s.mustNotAppear, s.chordMode);
  }
  if (fFailed == 0)
    DebugLogF(logcat::Scenarios, "ALL %d TESTS PASSED", fRun);
  else
    DebugLogF(logcat::Scenarios, "%d TEST(S) out of %d FAILED", fFailed, fRun);
  return fFailed == 0;
}

bool TScenarioRunner::RunScenario(const std::vector<char16_t>& keys, const std::vector<bool>& downs,
                                  const std::vector<std::string>& mustAppear,
                                  const std::vector<std::string>& mustNotAppear, bool chordMode) {
  VORN_ASSERT(keys.size() == downs.size(), "VornMain");
  fEngine.ResetForScenario(chordMode);
  fPassed = true;
  if (chordMode) fEngine.keys().Script().Enqueue(keys, downs);
  fPump.Pump();
  // Earlier scenarios' lines (their result lines among them) must not land
  // in this scenario's part of the log, where its checks would see them.
  fHost.tmLogTimer();
  const size_t lines = fHost.LogLines().size();
  const size_t startLine = lines > 0 ? lines - 1 : 0;
  if (chordMode) {
    fEngine.ProcessKeys();
  } else {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (!downs[i]) continue;
      TKeyPress key;
      key.ch = keys[i];
      key.down = true;
      key.isPrintable = true;
      fEngine.ProcLastKey(key, false);
    }
  }
  PumpScenario();
  for (const std::string& text : mustAppear) CheckLogText(startLine, text, true);
  for (const std::string& text : mustNotAppear) CheckLogText(startLine, text, false);
  DebugLogF(logcat::Scenarios, "TEST %d: \"%s\" %s", fRun, fTitle.c_str(), fPassed ? "PASSED" : "FAILED");
  ++fRun;
  if (!fPassed) ++fFailed;
  fTitle.clear();
  return fPassed;
}

bool TScenarioRunner::CheckLogText(size_t startLine, const std::string& text, bool expected) {
  const std::vector<std::string>& log = fHost.LogLines();
  bool found = false;
  for (size_t i = startLine; i < log.size() && !found; ++i) found = log[i].find(text) != std::string::npos;
  if (found == expected) return true;
  fPassed = false;
  DebugLog(std::string("Text ") + (found ? "" : "not ") + "found in log: " + text, logcat::Scenarios);
  return false;
}

void TScenarioRunner::PumpScenario() {
  for (int i = 0; i < 4; ++i) {
    fHost.tmLogTimer();
    fEngine.tmWaitKeysTimer();
    fPump.Pump();
    fHost.Wait(200);
  }
}

}  // namespace vorn
