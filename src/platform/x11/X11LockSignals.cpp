#include "platform/x11/X11LockSignals.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

namespace vorn {

namespace {

// Keys this soon after the screen woke count as typed to the locked screen.
constexpr std::chrono::milliseconds kJustWoken{1000};

}  // namespace

TX11LockSignals::TX11LockSignals(Display* grabDpy, Display* listenDpy)
    : fGrabDpy(grabDpy),
      fListenDpy(listenDpy),
      fProbe(XCreateWindow(grabDpy, DefaultRootWindow(grabDpy), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, 0, nullptr)) {
  int event = 0, error = 0;
  if (XScreenSaverQueryExtension(listenDpy, &event, &error)) {
    fSaverEvent = event + ScreenSaverNotify;
    XScreenSaverSelectInput(listenDpy, DefaultRootWindow(listenDpy), ScreenSaverNotifyMask);
    XScreenSaverInfo info{};
    if (XScreenSaverQueryInfo(listenDpy, DefaultRootWindow(listenDpy), &info)) fSaverOn = info.state == ScreenSaverOn;
  }
}

TX11LockSignals::~TX11LockSignals() { XDestroyWindow(fGrabDpy, fProbe); }

bool TX11LockSignals::KeyboardHeldElsewhere(const std::vector<int>& keyboards) {
  // Should a grab ever succeed, it is let go at once.
  const int core = XGrabKeyboard(fGrabDpy, fProbe, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (core == GrabSuccess) XUngrabKeyboard(fGrabDpy, CurrentTime);
  if (core == AlreadyGrabbed) return true;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  for (int id : keyboards) {
    XIEventMask mask{id, sizeof bits, bits};
    const Status status =
        XIGrabDevice(fGrabDpy, id, fProbe, CurrentTime, None, XIGrabModeAsync, XIGrabModeAsync, False, &mask);
    if (status == GrabSuccess) XIUngrabDevice(fGrabDpy, id, CurrentTime);
    if (status == AlreadyGrabbed) return true;
  }
  return false;
}

bool TX11LockSignals::ScreenSaverShownOrJustWoken() {
  return fSaverOn || std::chrono::steady_clock::now() - fWokenAt < kJustWoken;
}

bool TX11LockSignals::HandleEvent(const XEvent& ev) {
  if (ev.type != fSaverEvent) return false;
  const auto& e = reinterpret_cast<const XScreenSaverNotifyEvent&>(ev);
  const bool wasOn = fSaverOn;
  fSaverOn = e.state == ScreenSaverOn;
  // Taken away by a key or the pointer, not by a program (xset s reset).
  if (wasOn && e.state == ScreenSaverOff && !e.forced) fWokenAt = std::chrono::steady_clock::now();
  return true;
}

}  // namespace vorn
