// The mouse of the end-to-end tests: moves and clicks as a hand would.
#pragma once
#include <X11/Xlib.h>

namespace vorn::e2e {

// Moves the pointer to (x, y) on the screen and clicks button there.
void ClickAt(::Display* dpy, int x, int y, unsigned button = 1);

}  // namespace vorn::e2e
