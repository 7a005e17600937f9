// What a system keyboard hook does with each event, independent of the
// platform: the back end calls these for every physical key and click.
#pragma once
#include <atomic>
#include <cstdint>

namespace vorn {

using TKeyCallback = bool (*)(uint16_t vk, uint32_t scanCode, bool isUp);
using TNotify = void (*)(void* owner);

// Stores the callbacks (keyCallback must be set: EAssertion otherwise).
void InstallHooks(TKeyCallback keyCallback, TNotify mouseNotify, void* mouseOwner,
                  TNotify keysQueuedNotify, void* keysQueuedOwner);
// Forgets the callbacks: from then on every key passes untouched.
void RemoveHooks();

// One key event (Alt combinations are never passed here): logs the hook
// line, queues the key, notifies, and answers whether to swallow it. Any
// exception from the queue lets the key through.
bool KeyboardHookEvent(uint16_t vk, uint32_t scanCode, bool isUp);
// A left or right button press or a wheel turn.
void MouseHookEvent();

// While a password window is in front the hook line leaves the key out:
// it reads "awParam:WM_KEYDOWN" (or WM_KEYUP) alone.
extern std::atomic<bool> HookLogHidesKeys;

}  // namespace vorn
