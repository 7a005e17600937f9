#include "keys/x11/X11LockSignals.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

namespace vorn {

TX11LockSignals::TX11LockSignals(Display* dpy)
    : fDpy(dpy),
      fProbe(XCreateWindow(dpy, DefaultRootWindow(dpy), -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, 0,
                           nullptr)) {
  int event = 0, error = 0;
  fHasScreenSaver = XScreenSaverQueryExtension(dpy, &event, &error);
}

TX11LockSignals::~TX11LockSignals() { XDestroyWindow(fDpy, fProbe); }

bool TX11LockSignals::KeyboardHeldElsewhere(const std::vector<int>& keyboards) {
  // Should a grab ever succeed, it is let go at once.
  const int core = XGrabKeyboard(fDpy, fProbe, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (core == GrabSuccess) XUngrabKeyboard(fDpy, CurrentTime);
  if (core == AlreadyGrabbed) return true;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  for (int id : keyboards) {
    XIEventMask mask{id, sizeof bits, bits};
    const Status status =
        XIGrabDevice(fDpy, id, fProbe, CurrentTime, None, XIGrabModeAsync, XIGrabModeAsync, False, &mask);
    if (status == GrabSuccess) XIUngrabDevice(fDpy, id, CurrentTime);
    if (status == AlreadyGrabbed) return true;
  }
  return false;
}

bool TX11LockSignals::ScreenSaverShown() {
  if (!fHasScreenSaver) return false;
  XScreenSaverInfo info{};
  return XScreenSaverQueryInfo(fDpy, DefaultRootWindow(fDpy), &info) && info.state == ScreenSaverOn;
}

}  // namespace vorn
