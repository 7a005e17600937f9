// The engine's turn on the key pipe: it drains the queue, then the back
// end's hold follows what the engine now wants swallowed.
#pragma once
#include <functional>

#include "keys/KeyPipe.h"  // IKeyHold

namespace vorn {

class TKeyTick {
public:
  static constexpr int IntervalMs = 20;

  explicit TKeyTick(std::function<void()> engineTick) : fEngineTick(std::move(engineTick)) {}
  // Not owned; nullptr: no back end holds keys (headless hosts).
  void SetHold(IKeyHold* hold) { fHold = hold; }
  void Run() {
    fEngineTick();
    if (fHold) fHold->EngineTicked();
  }

private:
  std::function<void()> fEngineTick;
  IKeyHold* fHold = nullptr;
};

}  // namespace vorn
