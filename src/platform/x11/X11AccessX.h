// The keyboard shortcuts that switch on sticky keys (Shift five times) and
// slow keys (Shift held for eight seconds) would go off while chords are
// typed. XKB has one switch for both shortcuts; it is turned off while Vorn
// runs when neither feature is on, and put back at exit.
#pragma once
#include <X11/Xlib.h>

namespace vorn {

class TX11AccessXShortcuts {
public:
  explicit TX11AccessXShortcuts(Display* dpy);
  ~TX11AccessXShortcuts();  // restores
  TX11AccessXShortcuts(const TX11AccessXShortcuts&) = delete;
  TX11AccessXShortcuts& operator=(const TX11AccessXShortcuts&) = delete;

  void SwitchOff();
  void Restore();

private:
  Display* fDpy;
  bool fLifted = false;
};

}  // namespace vorn
