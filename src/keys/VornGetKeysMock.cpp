#include "keys/VornGetKeysMock.h"

#include <deque>

#include "common/Errors.h"

namespace vorn {

namespace {

// Only the main thread feeds and drains scripts: no lock.
std::deque<TKeyPress>& ScriptQueue() {
  static std::deque<TKeyPress> queue;
  return queue;
}

}  // namespace

void EnqueueScriptKeys(const std::vector<char16_t>& keys, const std::vector<bool>& downs) {
  if (keys.size() != downs.size())
    AssertFail("EnqueueScriptKeys: " + std::to_string(keys.size()) + " keys but " + std::to_string(downs.size()) +
                   " flags",
               "VornGetKeysMock");
  auto& queue = ScriptQueue();
  for (size_t i = 0; i < keys.size(); ++i) {
    TKeyPress k;
    k.ch = keys[i];
    k.down = downs[i];
    k.isPrintable = true;
    queue.push_back(k);
  }
}

bool GetScriptKeyPress(TKeyPress& key) {
  auto& queue = ScriptQueue();
  if (queue.empty()) return false;
  key = queue.front();
  queue.pop_front();
  return true;
}

void ClearScriptKeys() { ScriptQueue().clear(); }

}  // namespace vorn
