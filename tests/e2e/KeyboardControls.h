// The keyboard's XKB controls as the tests read and set them.
#pragma once
#include <X11/Xlib.h>

namespace vorn::e2e {

bool ControlOn(::Display* dpy, unsigned control);
void SetControl(::Display* dpy, unsigned control, bool on);
// The shortcuts that turn Sticky Keys and Slow Keys on (Shift five times, Shift held).
bool AccessXShortcutsOn(::Display* dpy);

}  // namespace vorn::e2e
