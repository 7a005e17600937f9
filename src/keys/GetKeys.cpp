#include "keys/GetKeys.h"

#include <exception>

#include "common/DebugLog.h"
#include "common/Errors.h"

namespace vorn {

namespace {

struct THooks {
  std::atomic<TKeyCallback> keyCallback{nullptr};
  std::atomic<TNotify> mouseNotify{nullptr};
  std::atomic<void*> mouseOwner{nullptr};
  std::atomic<TNotify> keysQueuedNotify{nullptr};
  std::atomic<void*> keysQueuedOwner{nullptr};
  std::atomic<TPasswordJudge> passwordJudge{nullptr};
  std::atomic<void*> passwordJudgeOwner{nullptr};
};

THooks gHooks;

constexpr int kHookCategory = 3;

struct TBatchVerdict {
  bool open = false;
  bool asked = false;
  bool secret = false;
};

thread_local TBatchVerdict tBatch;

// Fails closed: when the judge cannot tell, the key is treated as a password's.
bool AskJudge() {
  const TPasswordJudge judge = gHooks.passwordJudge.load();
  if (!judge) return false;
  try {
    return judge(gHooks.passwordJudgeOwner.load());
  } catch (...) {
    return true;
  }
}

bool PasswordBeingTyped() {
  if (!tBatch.open) return AskJudge();
  if (!tBatch.asked) {
    tBatch.secret = AskJudge();
    tBatch.asked = true;
  }
  return tBatch.secret;
}

void LogHookLine(uint16_t vk, bool isUp, bool secret) {
  if (!LogWants(kHookCategory)) return;
  const char* message = isUp ? "WM_KEYUP" : "WM_KEYDOWN";
  // While a password is typed the log must not record what was typed.
  if (secret) {
    DebugLogF(kHookCategory, "awParam:%s", message);
    return;
  }
  char ch[2] = {0, 0};
  if (vk >= 32 && vk <= 127) ch[0] = static_cast<char>(vk);
  DebugLogF(kHookCategory, "awParam:%s,hk.wVk:%d\"%s\"", message, vk, ch);
}

}  // namespace

TKeyBatch::TKeyBatch() : fOuter(!tBatch.open) {
  if (fOuter) tBatch = TBatchVerdict{true, false, false};
}

TKeyBatch::~TKeyBatch() {
  if (fOuter) tBatch = TBatchVerdict{};
}

void TKeyBatch::AskAgain() { tBatch.asked = false; }

void InstallHooks(TKeyCallback keyCallback, TNotify mouseNotify, void* mouseOwner, TNotify keysQueuedNotify,
                  void* keysQueuedOwner) {
  VORN_ASSERT(keyCallback != nullptr, "GetKeys");
  gHooks.mouseOwner = mouseOwner;
  gHooks.mouseNotify = mouseNotify;
  gHooks.keysQueuedOwner = keysQueuedOwner;
  gHooks.keysQueuedNotify = keysQueuedNotify;
  gHooks.keyCallback = keyCallback;
}

void SetPasswordJudge(TPasswordJudge judge, void* owner) {
  gHooks.passwordJudgeOwner = owner;
  gHooks.passwordJudge = judge;
}

void RemoveHooks() {
  gHooks.passwordJudge = nullptr;
  gHooks.keyCallback = nullptr;
  gHooks.mouseNotify = nullptr;
  gHooks.keysQueuedNotify = nullptr;
}

bool KeyboardHookEvent(uint16_t vk, uint32_t scanCode, bool isUp, bool holdable) {
  bool swallow = false;
  try {
    const TKeyFacts facts{PasswordBeingTyped(), holdable};
    LogHookLine(vk, isUp, facts.secret);
    const TKeyCallback callback = gHooks.keyCallback.load();
    if (!callback) return false;  // no hook installed: every key passes
    swallow = callback(vk, scanCode, isUp, facts);
    if (const TNotify notify = gHooks.keysQueuedNotify.load()) notify(gHooks.keysQueuedOwner.load());
  } catch (const std::exception& e) {
    // Whatever went wrong (a queue overflow), the user's key must not be lost:
    // it goes through; the developer log says why.
    try {
      DebugLogF(kHookCategory, "Key hook: %s", e.what());
    } catch (...) {
    }
  } catch (...) {
  }
  return swallow;
}

void MouseHookEvent() {
  if (const TNotify notify = gHooks.mouseNotify.load()) notify(gHooks.mouseOwner.load());
}

}  // namespace vorn
