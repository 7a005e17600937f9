#include "keys/KeyPipe.h"

#include <exception>

#include "common/DebugLog.h"

namespace vorn {

namespace {

void LogHookLine(uint16_t vk, bool isUp, bool secret) {
  if (!LogWants(logcat::KeyHook)) return;
  const char* message = isUp ? "WM_KEYUP" : "WM_KEYDOWN";
  // While a password is typed the log must not record what was typed.
  if (secret) {
    DebugLogF(logcat::KeyHook, "awParam:%s", message);
    return;
  }
  char ch[2] = {0, 0};
  if (vk >= 32 && vk <= 127) ch[0] = static_cast<char>(vk);
  DebugLogF(logcat::KeyHook, "awParam:%s,hk.wVk:%d\"%s\"", message, vk, ch);
}

}  // namespace

void TKeyPipe::SetPasswordJudge(std::function<bool()> judge) {
  fJudge = std::move(judge);
  fVerdictKnown = false;
}

void TKeyPipe::Close() {
  fOpen = false;
  fJudge = nullptr;
  fListener = nullptr;
}

bool TKeyPipe::PasswordBeingTyped(bool sameRead) {
  if (sameRead && fVerdictKnown) return fLastVerdict;
  bool secret = false;
  if (fJudge) {
    // Fails closed: when the judge cannot tell, the key is a password's.
    try {
      secret = fJudge();
    } catch (...) {
      secret = true;
    }
  }
  fVerdictKnown = true;
  fLastVerdict = secret;
  return secret;
}

bool TKeyPipe::KeyHeard(const THeardKey& key) {
  if (!fOpen) return false;
  bool swallow = false;
  try {
    const TKeyFacts facts{PasswordBeingTyped(key.sameRead), key.holdable};
    LogHookLine(key.vk, key.isUp, facts.secret);
    const TKeyPress queued = fQueue.Push(key.vk, key.scanCode, key.isUp, facts, Policy(), *fLayout.load());
    swallow = queued.swallowed;
    if (IKeyListener* listener = fListener.load()) listener->KeyQueued(queued);
  } catch (const std::exception& e) {
    // Whatever went wrong (a queue overflow), the user's key must not be
    // lost: it goes through; the developer log says why.
    try {
      DebugLogF(logcat::KeyHook, "Key hook: %s", e.what());
    } catch (...) {
    }
  } catch (...) {
  }
  return swallow;
}

void TKeyPipe::ClickHeard() {
  if (!fOpen) return;
  if (IKeyListener* listener = fListener.load()) listener->Clicked();
}

}  // namespace vorn
