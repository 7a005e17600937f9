// vorn-watchdog: started by Vorn, never by hand. Keeps the keyboard the
// desktop's when Vorn cannot: see platform/x11/X11CrashGuard.h.
//   vorn-watchdog DISPLAY   (the socket to Vorn on fd 3, the shared state on fd 4)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

#include "platform/x11/watchdog/X11WatchdogState.h"
#include "platform/x11/watchdog/KeyReplay.h"
#include "platform/x11/watchdog/KeyboardRestore.h"

using namespace vorn;

namespace {

using TClock = std::chrono::steady_clock;

// A window already gone, a client already ended: nothing to do about it.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool KeyboardsHeld(const TX11WatchdogState& state) {
  for (const auto& taken : state.keyboardTaken)
    if (taken.load()) return true;
  return false;
}

void HearKeys(Display* dpy) {
  int major = 2, minor = 2;
  XIQueryVersion(dpy, &major, &minor);
  // Every device: a keyboard Vorn holds sends its events through no master.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{XIAllDevices, sizeof bits, bits};
  XISelectEvents(dpy, DefaultRootWindow(dpy), &mask, 1);
  XFlush(dpy);
}

// A window of ours whose property changes mark a place in our event stream.
Window MarkerWindow(Display* dpy) {
  XSetWindowAttributes attrs{};
  attrs.event_mask = PropertyChangeMask;
  return XCreateWindow(dpy, DefaultRootWindow(dpy), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask,
                       &attrs);
}

class TWatchdog {
public:
  TWatchdog(Display* dpy, TX11WatchdogState& state)
      : fDpy(dpy), fState(state), fReplay(dpy), fMarker(MarkerWindow(dpy)),
        fMark(XInternAtom(dpy, "VORN_WATCHDOG_MARK", False)) {
    int event = 0, error = 0;
    XQueryExtension(dpy, "XInputExtension", &fXiOpcode, &event, &error);
  }

  // Until Vorn is gone; then what it left is put back.
  void Run() {
    for (;;) {
      pollfd fds[2] = {{kWatchdogSocketFd, POLLIN, 0}, {ConnectionNumber(fDpy), POLLIN, 0}};
      if (poll(fds, 2, TimeoutMs()) < 0 && errno != EINTR) break;
      if (fds[0].revents && !FollowVorn()) break;
      while (XPending(fDpy) > 0) TakeEvent();
      fReplay.Answered(fState.keyAnswered.load());
      CheckAnswered();
    }
    fReplay.ReleaseAll();
    RestoreKeyboard(fDpy, fState, true);
  }

private:
  // False when Vorn has ended.
  bool FollowVorn() {
    char byte = 0;
    const ssize_t n = read(kWatchdogSocketFd, &byte, 1);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    if (byte == kWatchdogCrash) {
      RestoreKeyboard(fDpy, fState, true);
      [[maybe_unused]] const ssize_t w = write(kWatchdogSocketFd, &kWatchdogRestored, 1);
    }
    return true;
  }

  // Reads one event: a key typed on a keyboard Vorn holds is kept until
  // Vorn answers it.
  void TakeEvent() {
    XEvent ev;
    XNextEvent(fDpy, &ev);
    if (ev.type != GenericEvent || ev.xcookie.extension != fXiOpcode || !XGetEventData(fDpy, &ev.xcookie)) return;
    const auto& raw = *static_cast<const XIRawEvent*>(ev.xcookie.data);
    const bool press = ev.xcookie.evtype == XI_RawKeyPress;
    if (press) KeyHeard();
    // The device's own copy; a key the server repeats comes again by itself.
    if (raw.deviceid == raw.sourceid && raw.detail < 256 && !(raw.flags & XIKeyRepeat)) {
      if (Held(raw.sourceid)) fReplay.Heard(uint32_t(raw.time), unsigned(raw.detail), press);
      else if (!press) fReplay.Released(unsigned(raw.detail));
    }
    XFreeEventData(fDpy, &ev.xcookie);
  }

  bool Held(int deviceId) const {
    const uint32_t window = fState.grabWindow.load();
    return deviceId >= 0 && deviceId < 256 && fState.keyboardTaken[deviceId].load() && window && window != fCutWindow;
  }

  // Reads every event up to a mark set now: the ones the server sent
  // before it handled our requests until then.
  void TakeEventsUntilNow() {
    XChangeProperty(fDpy, fMarker, fMark, XA_STRING, 8, PropModeReplace, nullptr, 0);
    for (;;) {
      XEvent ev;
      XPeekEvent(fDpy, &ev);
      if (ev.type == PropertyNotify && ev.xproperty.window == fMarker) {
        XNextEvent(fDpy, &ev);
        return;
      }
      TakeEvent();
    }
  }

  void KeyHeard() {
    if (fWaitingSince || !KeyboardsHeld(fState) || fState.grabWindow.load() == fCutWindow) return;
    fWaitingSince = TClock::now();
    fBeatAtKey = fState.heartbeat.load();
  }

  int TimeoutMs() const {
    if (!fWaitingSince) return -1;
    const auto left = *fWaitingSince + std::chrono::milliseconds(kWatchdogPatienceMs) - TClock::now();
    return std::max(0, int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
  }

  void CheckAnswered() {
    if (!fWaitingSince) return;
    if (fState.heartbeat.load() != fBeatAtKey) {
      fWaitingSince.reset();
      return;
    }
    if (TClock::now() - *fWaitingSince >= std::chrono::milliseconds(kWatchdogPatienceMs)) CutOff();
  }

  // Vorn hears of it first: when it goes on, it finds the word before its
  // connection's end. The keys it held down come up, its spare keys go, and
  // the keys it did not answer are typed, before any typed from now on.
  void CutOff() {
    const uint32_t window = fState.grabWindow.load();
    if (!window) return fWaitingSince.reset();
    [[maybe_unused]] const ssize_t w = write(kWatchdogSocketFd, &kWatchdogCutOff, 1);
    XKillClient(fDpy, window);
    // Every key typed while the keyboards were held.
    TakeEventsUntilNow();
    fCutWindow = window;
    fWaitingSince.reset();
    fReplay.Answered(fState.keyAnswered.load());
    RestoreKeyboard(fDpy, fState, false);
    const size_t typed = fReplay.Replay();
    std::fprintf(stderr, "vorn-watchdog: Vorn did not answer for %d ms while keys were typed: the keyboard is "
                         "the desktop's again (%zu key events it did not answer typed)\n", kWatchdogPatienceMs, typed);
  }

  Display* fDpy;
  TX11WatchdogState& fState;
  TKeyReplay fReplay;
  Window fMarker;
  Atom fMark;
  int fXiOpcode = 0;
  std::optional<TClock::time_point> fWaitingSince;
  uint32_t fBeatAtKey = 0;
  uint32_t fCutWindow = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Ctrl+C in Vorn's terminal and a closed terminal are for Vorn, which
  // tells us when it ends.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  void* page = mmap(nullptr, sizeof(TX11WatchdogState), PROT_READ | PROT_WRITE, MAP_SHARED, kWatchdogStateFd, 0);
  if (page == MAP_FAILED) {
    std::fprintf(stderr, "vorn-watchdog: no state to watch; it is started by Vorn\n");
    return 2;
  }
  close(kWatchdogStateFd);
  Display* dpy = XOpenDisplay(argc > 1 && argv[1][0] ? argv[1] : nullptr);
  if (!dpy) {
    std::fprintf(stderr, "vorn-watchdog: cannot open the X display\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreError);
  HearKeys(dpy);
  TWatchdog(dpy, *static_cast<TX11WatchdogState*>(page)).Run();
  XCloseDisplay(dpy);
  return 0;
}
