// Chords that are commands: they open the program's windows or switch modes.
// Their actions run from a 200 ms timer, outside the key processing.
#include <array>

#include "engine/VornEngine.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

struct TSpecialChord {
  const char* chord;
  bool togglesMode;      // runs ToggleChordMode instead of a shell action
  TShellAction action;
  int backSpaces;        // letters the chord typed in Completion Mode
};

// In the order the timer runs them.
constexpr std::array<TSpecialChord, 8> SpecialChords{{
    {"cvxz+", false, TShellAction::ShowShortcutHelp, 4},
    {"^cvxz+", false, TShellAction::OpenUserGuide, 4},
    {"eqrw+", false, TShellAction::AddCustomDictionary, 4},
    {"^eqrw+", false, TShellAction::OpenCustomDictionary, 4},
    {"^+iopu", false, TShellAction::ChordList, 4},
    {"+iopu", false, TShellAction::AddChord, 4},
    {"^+op", false, TShellAction::Options, 2},
    {"^+*", true, TShellAction::Options, 1},
}};

const char* const ChordModeChord = "+;jkl";

}  // namespace

bool TVornEngine::DoSpecialChord(const std::string& chord) {
  bool result = false;
  for (size_t i = 0; i < SpecialChords.size(); ++i) {
    if (chord != SpecialChords[i].chord) continue;
    fSpecialChordPending[i] = true;
    result = true;
    fPorts.specialChordTimer->Start();
    if (!fchordMode) {
      SendBackSpaces(SpecialChords[i].backSpaces);
      fcurrent.clear();
      fReplacer->CancelCompletion();
      UpdateHints();
    }
    break;
  }
  if (chord == ChordModeChord && !fchordMode) {
    SendBackSpaces(5);  // the four keys and the blank typed after the semicolon
    SetChordMode(true, true);
    fcurrent.clear();
    result = true;
  }
  if (result) {
    ResetChord();
    fmissedChordCount = 0;
  }
  return result;
}

void TVornEngine::tmSpecialChordTimer() {
  fPorts.specialChordTimer->Stop();
  // Clear first: an action may run a modal window while this timer fires again.
  const std::array<bool, 8> pending = fSpecialChordPending;
  fSpecialChordPending.fill(false);
  for (size_t i = 0; i < SpecialChords.size(); ++i) {
    if (!pending[i]) continue;
    if (SpecialChords[i].togglesMode)
      ToggleChordMode();
    else
      fPorts.shell->RunAction(SpecialChords[i].action);
  }
}

}  // namespace vorn
