#include "platform/x11/watchdog/KeyboardRestore.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XTest.h>

namespace vorn {

void RestoreKeyboard(Display* dpy, TX11WatchdogState& state, bool accessXShortcuts) {
  for (unsigned kc = 0; kc < 256; ++kc)
    if (state.syntheticDown[kc].exchange(false)) XTestFakeKeyEvent(dpy, kc, False, CurrentTime);
  for (unsigned kc = 0; kc < 256; ++kc) {
    if (!state.spareMapped[kc].exchange(false)) continue;
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(dpy, int(kc), 2, none, 1);
    // A held keyboard is detached from the core keyboard and keeps its own
    // map until it comes back.
    for (int id = 0; id < 256; ++id) {
      if (!state.keyboardTaken[id].load()) continue;
      XDevice device{};
      device.device_id = XID(id);
      XChangeDeviceKeyMapping(dpy, &device, int(kc), 2, none, 1);
    }
  }
  if (accessXShortcuts && state.accessXLifted.exchange(false))
    XkbChangeEnabledControls(dpy, XkbUseCoreKbd, XkbAccessXKeysMask, XkbAccessXKeysMask);
  XSync(dpy, False);
}

}  // namespace vorn
