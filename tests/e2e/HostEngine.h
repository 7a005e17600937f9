// The chord engine as the program runs it, on a back end (X11's, Win32's):
// its text output, window queries and keyboard state, with hint popups and shells
// that show nothing, the settings and lists of the scenario data set, and
// the back end drained whenever the engine lets pending events run.
#pragma once
#include <string>

#include "DeadlineTimer.h"
#include "session/HeadlessHintPopup.h"
#include "session/HeadlessPump.h"
#include "session/HeadlessShell.h"
#include "session/RecordingEngineShell.h"
#include "RecordingTextOutput.h"
#include "session/TempDir.h"
#include "engine/VornEngine.h"
#include "keys/KeyTick.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn::e2e {

class THostEngine {
public:
  // dataSet holds data/ and config/ (with options.ini). config/ is copied to
  // a temporary folder first: the text model writes its user files at exit.
  // keys: the pipe the back end gives its keys to.
  THostEngine(IBackEnd& backend, TKeyPipe& keys, const std::string& dataSet, bool chordMode);

  // The main-loop tick, then the grabs follow the swallow policy.
  void Tick();
  // The special-chord timer, when its time has come.
  void RunDueTimers();
  TDeadlineTimer::TClock::time_point NextTimer() const { return fSpecialChordTimer.Deadline(); }

  // The host programs' commands that only ask the engine and the back end's
  // ports: mode chord|completion|off, state, type TEXT, backspaces N, title,
  // focus, caret. False for another command.
  bool PortCommand(const std::string& cmd, const std::string& arg, std::string& reply);
  // What the engine typed since the last ask, a Backspace shown as <BS>.
  std::string TakeSentShown();

  TVornEngine& Engine() { return fEngine; }
  TRecordingTextOutput& Output() { return fOutput; }
  const TRecordingEngineShell& Shell() const { return fEngineShell; }

private:
  bool SetMode(const std::string& mode);
  std::string State() const;

  IBackEnd& fBackend;
  TTempDir fConfig;
  TRecordingTextOutput fOutput;
  THeadlessHintPopup fHint, fPredHint;
  THeadlessShell fShell;
  TRecordingEngineShell fEngineShell;
  THeadlessPump fPump;
  TDeadlineTimer fSpecialChordTimer;
  TReplacer fReplacer;  // after fConfig: it writes there when it goes
  TVornSettings fSettings;
  TVornEngine fEngine;
  TKeyTick fTick;
};

}  // namespace vorn::e2e
