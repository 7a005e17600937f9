// The scripted key source the built-in scenarios feed the engine from.
#pragma once
#include <deque>
#include <vector>

#include "keys/VornGetKeys.h"

namespace vorn {

// Only the engine's thread feeds and drains a script: no lock.
class TScriptKeys {
public:
  // One event per (keys[i], downs[i]); arrays of different length: EAssertion.
  void Enqueue(const std::vector<char16_t>& keys, const std::vector<bool>& downs);
  bool Next(TKeyPress& key);
  void Clear() { fQueue.clear(); }

private:
  std::deque<TKeyPress> fQueue;
};

}  // namespace vorn
