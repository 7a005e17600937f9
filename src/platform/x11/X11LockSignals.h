// What the X server tells of a secret being typed: the keyboard held by
// another client (a screen locker, a password prompt) and the screen saver
// (MIT-SCREEN-SAVER, where no desktop publishes a lock on the session bus).
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <vector>

namespace vorn {

class TX11LockSignals {
public:
  // grabDpy must be the connection whose own grabs are not to count as
  // foreign; listenDpy is the one whose events reach HandleEvent in order
  // with the keys.
  TX11LockSignals(Display* grabDpy, Display* listenDpy);
  ~TX11LockSignals();
  TX11LockSignals(const TX11LockSignals&) = delete;
  TX11LockSignals& operator=(const TX11LockSignals&) = delete;

  // Whether another client holds the core keyboard or one of keyboards.
  // Asks the server: a grab on a window never mapped can only fail, and it
  // fails with AlreadyGrabbed before anything else when the device is held.
  bool KeyboardHeldElsewhere(const std::vector<int>& keyboards);
  // The screen saver shows, or went away just now: the server takes it
  // away before it hands on the key that woke the screen, which is most
  // often the first of a password typed to a locked screen.
  bool ScreenSaverShownOrJustWoken();
  // Follows the screen saver; false when the event is not its.
  bool HandleEvent(const XEvent& ev);

private:
  Display* fGrabDpy;
  Display* fListenDpy;
  Window fProbe;  // never mapped
  int fSaverEvent = -1;
  bool fSaverOn = false;
  std::chrono::steady_clock::time_point fWokenAt{};
};

}  // namespace vorn
