#include "engine/ScenarioRunner.h"

#include "common/ComplUtils.h"
#include "common/Errors.h"
#include "engine/VornEngine.h"
#include "keys/VornGetKeysMock.h"
#include "textmodel/replacer.h"

namespace vorn {

TScenarioRunner::TScenarioRunner(TVornEngine& engine, IScenarioHost& host, IMessagePump& pump)
    : fEngine(engine), fHost(host), fPump(pump) {}

namespace {

// The scenarios describe the engine without next-word predictions (an offered
// prediction takes the blank several of them type): off for the run, whatever
// the user chose, and back afterwards.
class TPredictionsOff {
public:
  explicit TPredictionsOff(TReplacer& replacer) : fReplacer(replacer), fWasOn(replacer.predictiveTextEnabled()) {
    fReplacer.setPredictiveTextEnabled(false);
  }
  ~TPredictionsOff() { fReplacer.setPredictiveTextEnabled(fWasOn); }
  TPredictionsOff(const TPredictionsOff&) = delete;
  TPredictionsOff& operator=(const TPredictionsOff&) = delete;

private:
  TReplacer& fReplacer;
  bool fWasOn;
};

}  // namespace

bool TScenarioRunner::mnTestClick(const std::vector<TScenario>& scenarios) {
  const TPredictionsOff predictionsOff(fEngine.replacer());
  fEngine.ftesting = true;  // nothing reaches any application; the popups stay still
  fEngine.fmapperMode = false;
  fEngine.fchordMode = true;
  LogLevels |= LogBit(9) | LogBit(10) | LogBit(15);
  fRun = fFailed = 0;
  for (const TScenario& s : scenarios) {
    fTitle = s.title;
    std::vector<char16_t> keys;
    std::vector<bool> downs;
    ParseKeyScript(s.keys, keys, downs);
    RunScenario(keys, downs, s.mustAppear, s.mustNotAppear, s.chordMode);
  }
  if (fFailed == 0)
    DebugLogF(10, "ALL %d TESTS PASSED", fRun);
  else
    DebugLogF(10, "%d TEST(S) out of %d FAILED", fFailed, fRun);
  fEngine.ftesting = false;
  return fFailed == 0;
}

bool TScenarioRunner::RunScenario(const std::vector<char16_t>& keys, const std::vector<bool>& downs,
                                  const std::vector<std::string>& mustAppear,
                                  const std::vector<std::string>& mustNotAppear, bool chordMode) {
  VORN_ASSERT(keys.size() == downs.size(), "VornMain");
  fEngine.ResetForScenario(chordMode);
  fPassed = true;
  if (chordMode) EnqueueScriptKeys(keys, downs);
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
      fEngine.ProcLastKey(key, false, false);
    }
  }
  PumpScenario();
  for (const std::string& text : mustAppear) CheckLogText(startLine, text, true);
  for (const std::string& text : mustNotAppear) CheckLogText(startLine, text, false);
  DebugLogF(10, "TEST %d: \"%s\" %s", fRun, fTitle.c_str(), fPassed ? "PASSED" : "FAILED");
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
  DebugLog(std::string("Text ") + (found ? "" : "not ") + "found in log: " + text, 10);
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
