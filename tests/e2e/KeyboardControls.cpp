/*
 * Reads and changes the core keyboard's enabled XKB controls by mask; for example,
 * XkbAccessXKeysMask covers the AccessX shortcuts.
 */
#include "KeyboardControls.h"

#include <X11/XKBlib.h>

namespace vorn::e2e {

bool ControlOn(::Display* dpy, unsigned control) {
  XkbDescPtr xkb = XkbAllocKeyboard();
  XkbGetControls(dpy, XkbAllControlsMask, xkb);
  const bool on = xkb->ctrls->enabled_ctrls & control;
  XkbFreeKeyboard(xkb, 0, True);
  return on;
}

void SetControl(::Display* dpy, unsigned control, bool on) {
  // Only the bits in control change. The sync makes the change reach the server before the caller
  // goes on.
  XkbChangeEnabledControls(dpy, XkbUseCoreKbd, control, on ? control : 0);
  XSync(dpy, False);
}

bool AccessXShortcutsOn(::Display* dpy) { return ControlOn(dpy, XkbAccessXKeysMask); }

}  // namespace vorn::e2e
