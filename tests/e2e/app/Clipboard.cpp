/*
 * Asks the owner of CLIPBOARD to convert it to UTF8_STRING into a property on a throwaway window.
 * It then waits for the SelectionNotify, reads that property and deletes it, and closes its own
 * connection whatever the outcome.
 */
#include "Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace vorn::e2e {

std::optional<std::string> ClipboardText(const std::string& display, std::chrono::milliseconds timeout) {
  // A connection of its own: the answer is an event for our window only.
  ::Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return std::nullopt;
  const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  const Atom target = XInternAtom(dpy, "VORN_E2E_PASTE", False);
  XConvertSelection(dpy, clipboard, utf8, target, w, CurrentTime);
  XFlush(dpy);
  std::optional<std::string> text;
  const auto end = std::chrono::steady_clock::now() + timeout;
  bool answered = false;
  // While nothing is queued it polls in 50 ms steps, so the deadline is checked at least that
  // often; events other than SelectionNotify are skipped.
  while (!answered && std::chrono::steady_clock::now() < end) {
    if (!XPending(dpy)) {
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      poll(&p, 1, 50);
      continue;
    }
    XEvent ev;
    XNextEvent(dpy, &ev);
    if (ev.type != SelectionNotify) continue;
    answered = true;
    // A property of None means the conversion was refused, and text stays nullopt.
    if (ev.xselection.property == None) break;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1<<24 32-bit units and deletes the property as it reads. n counts items of the
    // returned format, so it equals the byte count only for 8-bit data such as UTF8_STRING.
    if (XGetWindowProperty(dpy, w, target, 0, 1 << 24, True, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
      text.emplace(reinterpret_cast<const char*>(data), n);
      XFree(data);
    }
  }
  XDestroyWindow(dpy, w);
  XCloseDisplay(dpy);
  return text;
}

}  // namespace vorn::e2e
