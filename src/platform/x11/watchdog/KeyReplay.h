// The keys typed on a keyboard Vorn holds that Vorn has not answered yet.
// They reached nobody: when the watchdog lets the keyboards go it types them
// through XTest, in order, so that none is lost, and lets each key it left
// down up when the person lets go of it.
#pragma once
#include <X11/Xlib.h>

#include <bitset>
#include <cstdint>
#include <deque>

namespace vorn {

class TKeyReplay {
public:
  explicit TKeyReplay(Display* dpy) : fDpy(dpy) {}

  // A key event of a keyboard Vorn holds, as the server timed it.
  void Heard(uint32_t time, unsigned keycode, bool press);
  // Vorn answered the events up to this one (WatchdogKeyEvent): forgotten.
  void Answered(uint64_t answered);
  // Types what is left, in order, and forgets it; returns how many events.
  size_t Replay();
  // A key of a keyboard no longer held came up: the copy typed for it too.
  void Released(unsigned keycode);
  // Every key the replay left down comes up.
  void ReleaseAll();

private:
  struct TKey {
    uint32_t time = 0;
    unsigned keycode = 0;
    bool press = false;
  };
  // Held keyboards that Vorn never answers for: the oldest go.
  static constexpr size_t kMostKept = 1024;

  Display* fDpy;
  std::deque<TKey> fHeard;
  std::bitset<256> fDown;
};

}  // namespace vorn
