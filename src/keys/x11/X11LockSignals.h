// What the X server tells of a secret being typed: the keyboard held by
// another client (a screen locker, a password prompt) and the screen saver
// on (MIT-SCREEN-SAVER, where no desktop publishes a lock on the session bus).
#pragma once
#include <X11/Xlib.h>

#include <vector>

namespace vorn {

class TX11LockSignals {
public:
  // dpy must be the connection whose own grabs are not to count as foreign.
  explicit TX11LockSignals(Display* dpy);
  ~TX11LockSignals();
  TX11LockSignals(const TX11LockSignals&) = delete;
  TX11LockSignals& operator=(const TX11LockSignals&) = delete;

  // Whether another client holds the core keyboard or one of keyboards.
  // Asks the server: a grab on a window never mapped can only fail, and it
  // fails with AlreadyGrabbed before anything else when the device is held.
  bool KeyboardHeldElsewhere(const std::vector<int>& keyboards);
  bool ScreenSaverShown();

private:
  Display* fDpy;
  Window fProbe;  // never mapped
  bool fHasScreenSaver = false;
};

}  // namespace vorn
