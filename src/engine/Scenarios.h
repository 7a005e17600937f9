// The built-in scenarios: scripted key sequences with the log lines that
// must and must not appear when the engine processes them.
#pragma once
#include <string>
#include <vector>

namespace vorn {

struct TScenario {
  const char* title;
  bool chordMode;
  // Events separated by blanks: a key name (one character, Space or
  // Backspace) followed by 'v' for a press or '^' for a release.
  const char* keys;
  std::vector<std::string> mustAppear, mustNotAppear;
};

const std::vector<TScenario>& BuiltInScenarios();

// Turns a key script into the parallel key and down arrays of the scripted
// key source. EAssertion for a malformed script.
void ParseKeyScript(const std::string& script, std::vector<char16_t>& keys, std::vector<bool>& downs);

}  // namespace vorn
