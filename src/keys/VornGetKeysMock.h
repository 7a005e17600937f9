// The scripted key source the built-in scenarios feed the engine from.
#pragma once
#include <vector>

#include "keys/VornGetKeys.h"

namespace vorn {

// One event per (keys[i], downs[i]); arrays of different length: EAssertion.
void EnqueueScriptKeys(const std::vector<char16_t>& keys, const std::vector<bool>& downs);
bool GetScriptKeyPress(TKeyPress& key);
void ClearScriptKeys();

}  // namespace vorn
