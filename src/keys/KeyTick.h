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

// Ticks for as long as keys wait for the engine, so that a key is acted on as
// soon as the back end has queued it instead of on the next timer tick (the
// timer stays for the timed work). Each tick's hold may bring keys it held
// back while the queue was nearly full: they are taken in the same go.
// Returns whether it ticked.
inline bool TickForQueuedKeys(const std::function<bool()>& keysWaiting, const std::function<void()>& tick) {
  bool ticked = false;
  while (keysWaiting()) {
    tick();
    ticked = true;
  }
  return ticked;
}

}  // namespace vorn
