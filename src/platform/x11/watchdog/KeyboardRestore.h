// What the watchdog puts back with its own connection, from the state Vorn
// shares with it.
#pragma once
#include <X11/Xlib.h>

#include "platform/x11/watchdog/X11WatchdogState.h"

namespace vorn {

// Lets go of the keys Vorn holds down through XTest and maps its spare keys
// back to nothing; the accessibility shortcuts come back too when asked.
// What is put back is cleared in state. Waits until the server has done it.
void RestoreKeyboard(Display* dpy, TX11WatchdogState& state, bool accessXShortcuts);

}  // namespace vorn
