/*
 * Keeps a bounded queue of raw key events from held keyboards and trims it to the events Vorn has
 * not answered. It types the rest through XTest and records which replayed keys it left pressed,
 * so each can be released later.
 */
#include "platform/x11/watchdog/KeyReplay.h"

#include <X11/extensions/XTest.h>

#include <algorithm>

#include "platform/x11/watchdog/X11WatchdogState.h"

namespace vorn {

void TKeyReplay::Heard(uint32_t time, unsigned keycode, bool press) {
  if (keycode >= fDown.size()) return;
  fHeard.push_back(TKey{time, keycode, press});
  if (fHeard.size() > kMostKept) fHeard.pop_front();
}

// Drops the newest heard event matching the answered one and everything before it; when none
// matches, find_if yields rend and nothing is erased. It then drops anything timed earlier, using
// a signed difference so the 32-bit millisecond clock may wrap: an event at 0xFFFFFFF0 against an
// answer at 0x10 gives -32 and is dropped.
void TKeyReplay::Answered(uint64_t answered) {
  if (answered == 0) return;  // nothing yet
  // Several events can share a millisecond: up to the answered one itself,
  // and every one before its time.
  const auto same = std::find_if(fHeard.rbegin(), fHeard.rend(), [&](const TKey& k) {
    return WatchdogKeyEvent(k.time, k.keycode, k.press) == answered;
  });
  fHeard.erase(fHeard.begin(), same.base());
  const auto time = uint32_t(answered >> 32);
  std::erase_if(fHeard, [&](const TKey& k) { return int32_t(k.time - time) < 0; });
}

size_t TKeyReplay::Replay() {
  const size_t typed = fHeard.size();
  for (const TKey& k : fHeard) {
    XTestFakeKeyEvent(fDpy, k.keycode, k.press, CurrentTime);
    fDown.set(k.keycode, k.press);
  }
  fHeard.clear();
  XFlush(fDpy);
  return typed;
}

void TKeyReplay::Released(unsigned keycode) {
  if (keycode >= fDown.size() || !fDown.test(keycode)) return;
  XTestFakeKeyEvent(fDpy, keycode, False, CurrentTime);
  fDown.reset(keycode);
  XFlush(fDpy);
}

void TKeyReplay::ReleaseAll() {
  for (unsigned kc = 0; kc < fDown.size(); ++kc) Released(kc);
}

}  // namespace vorn
