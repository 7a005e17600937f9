#include "keys/VornGetKeysMock.h"

#include <string>

#include "common/Errors.h"

namespace vorn {

void TScriptKeys::Enqueue(const std::vector<char16_t>& keys, const std::vector<bool>& downs) {
  if (keys.size() != downs.size())
    AssertFail("EnqueueScriptKeys: " + std::to_string(keys.size()) + " keys but " + std::to_string(downs.size()) +
                   " flags",
               "VornGetKeysMock");
  for (size_t i = 0; i < keys.size(); ++i) {
    TKeyPress k;
    k.ch = keys[i];
    k.down = downs[i];
    k.isPrintable = true;
    fQueue.push_back(k);
  }
}

bool TScriptKeys::Next(TKeyPress& key) {
  if (fQueue.empty()) return false;
  key = fQueue.front();
  fQueue.pop_front();
  return true;
}

}  // namespace vorn
