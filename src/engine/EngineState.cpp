// The engine's state as the program around it sets it up and reads it: the
// start, the scenario runs, the tools' fresh words and the snapshot.
#include "engine/VornEngine.h"

namespace vorn {

void TVornEngine::Start(const TEngineStart& start) {
  fmapperMode = start.mapperMode;
  fTestMode = start.testMode;
  fprocess = true;
  // Not in the keyboard checker, which lets every key through.
  fPorts.keys->SetSwallowModeShortcuts(!fmapperMode);
  // Keys the hook heard before start stay queued; they do not call for a tick.
  fkeysWaiting = false;
  fPrevChords.clear();
  freplaceOn = true;
  fsuppressBS = 0;
  fisShiftDown = fisCtrlDown = false;
  fsyllState = SY_READY;
  fNumKeysDownSubChord.fill(0);
  fnumKeysDown = fmaxKeysDown = 0;
}

TEngineState TVornEngine::State() const {
  TEngineState s;
  s.on = freplaceOn;
  s.chordMode = fchordMode;
  s.oneWordMode = foneWordMode;
  s.editMode = feditMode;
  s.passwordMode = fpasswordModeON;
  s.scenarioRun = ftesting;
  s.keysDown = fnumKeysDown;
  s.maxKeysDown = fmaxKeysDown;
  s.held = fCharsDown;
  s.consumed = fConsumedCharsDown;
  s.syllState = fsyllState;
  s.finishedSyllables = fPrevChords;
  s.currentWord = fcurrent;
  s.previousWords = fPrevious;
  s.missedChars = fmissedChars;
  s.missedChordCount = fmissedChordCount;
  s.suppressedBackspaces = fsuppressBS;
  return s;
}

bool TVornEngine::ChordPending() const { return HasCurrentSyllable() || !fPrevChords.empty(); }

TModesBeforeRun TVornEngine::BeginScenarioRun() {
  const TModesBeforeRun before{fchordMode, fmapperMode};
  ftesting = true;
  fmapperMode = false;
  fchordMode = true;
  return before;
}

void TVornEngine::EndScenarioRun(const TModesBeforeRun& before) {
  ResetForScenario(before.chordMode);
  ftesting = false;
  fmapperMode = before.mapperMode;
}

void TVornEngine::ForgetWordHistory() {
  fmissedChordCount = 0;
  foneWordMode = false;
  fPrevious = {};
}

}  // namespace vorn
