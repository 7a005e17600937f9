// What the engine holds, as tests and tools read it: a copy taken at one
// moment, so that nothing outside can change the engine through it.
#pragma once
#include <array>
#include <string>

#include "common/ChordNotation.h"

namespace vorn {

enum eSyllState { SY_READY, SY_LCDONE, SY_LVOWEL_DONE, SY_RH_VOWEL_DONE };
using TAnsiBoolArray = std::array<bool, 256>;

struct TEngineState {
  bool on = true;
  bool chordMode = false;
  bool oneWordMode = false;  // one word in the other mode, then back
  bool editMode = false;     // the caret moved: Completion Mode follows no word
  bool passwordMode = false;
  bool scenarioRun = false;  // scripted keys only, nothing typed into any application
  int keysDown = 0;          // chord keys held now
  int maxKeysDown = 0;       // chord keys held at once since the chord began
  // Indexed by the low byte of a key's character.
  TAnsiBoolArray held{};
  TAnsiBoolArray consumed{};  // held keys whose release must not act again
  eSyllState syllState = SY_READY;
  TSyllableStack finishedSyllables;  // of the chord being typed
  std::string currentWord;
  std::array<std::string, 4> previousWords;
  std::string missedChars;  // typed as chord keys, owed to the application if no chord comes
  int missedChordCount = 0;
  int suppressedBackspaces = 0;  // echoes of the engine's own backspaces still to come
};

}  // namespace vorn
