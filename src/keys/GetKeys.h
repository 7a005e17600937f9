// What a system keyboard hook does with each event, independent of the
// platform: the back end calls these for every physical key and click.
#pragma once
#include <cstdint>

#include "keys/VornGetKeys.h"

namespace vorn {

using TKeyCallback = bool (*)(uint16_t vk, uint32_t scanCode, bool isUp, const TKeyFacts& facts);
using TNotify = void (*)(void* owner);

// Stores the callbacks (keyCallback must be set: EAssertion otherwise).
void InstallHooks(TKeyCallback keyCallback, TNotify mouseNotify, void* mouseOwner,
                  TNotify keysQueuedNotify, void* keysQueuedOwner);
// Forgets the callbacks and the password judge: from then on every key
// passes untouched.
void RemoveHooks();

// Asked at every key event, when it happens: whether a password is being
// typed. Such a key is neither swallowed nor logged and reaches the engine
// marked secret. A judge that throws counts as a yes.
using TPasswordJudge = bool (*)(void* owner);
void SetPasswordJudge(TPasswordJudge judge, void* owner);

// Keys read from the display at once were all pressed before any of them is
// judged, so one answer of the judge is as true for all of them as one per
// key, and asking costs round trips to the display on every key. While a
// batch lives (on this thread), the first key asks and the others share its
// answer; outside a batch every key asks.
class TKeyBatch {
public:
  TKeyBatch();
  ~TKeyBatch();
  TKeyBatch(const TKeyBatch&) = delete;
  TKeyBatch& operator=(const TKeyBatch&) = delete;
  // An event the judge follows (the screen saver's) came between the keys:
  // the next key asks again.
  void AskAgain();

private:
  bool fOuter;
};

// One key event (Alt combinations are never passed here): logs the hook
// line, queues the key, notifies, and answers whether to swallow it. Any
// exception from the queue lets the key through. holdable is false when the
// back end cannot keep this key from the application (its hold was refused).
bool KeyboardHookEvent(uint16_t vk, uint32_t scanCode, bool isUp, bool holdable = true);
// A left or right button press or a wheel turn.
void MouseHookEvent();

}  // namespace vorn
