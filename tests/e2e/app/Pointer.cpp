#include "Pointer.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace vorn::e2e {

void ClickAt(::Display* dpy, int x, int y, unsigned button) {
  XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
  XSync(dpy, False);
  // A toolkit that sees the press in the same instant as the move may still
  // think the pointer is elsewhere.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(dpy, button, True, CurrentTime);
  XTestFakeButtonEvent(dpy, button, False, CurrentTime);
  XSync(dpy, False);
}

}  // namespace vorn::e2e
