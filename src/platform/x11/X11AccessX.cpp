/*
 * Turns XKB's AccessX shortcut switch off on request, and back on in Restore or at destruction.
 * Each change is recorded in the crash guard so that the watchdog can undo it. fLifted makes
 * repeated calls do nothing and keeps Restore from switching on what SwitchOff never switched off.
 */
#include "platform/x11/X11AccessX.h"

#include <X11/XKBlib.h>

#include "platform/x11/X11CrashGuard.h"

namespace vorn {

TX11AccessXShortcuts::TX11AccessXShortcuts(Display* dpy) : fDpy(dpy) {}

TX11AccessXShortcuts::~TX11AccessXShortcuts() { Restore(); }

void TX11AccessXShortcuts::SwitchOff() {
  if (fLifted) return;
  XkbDescPtr xkb = XkbAllocKeyboard();
  if (!xkb) return;
  if (XkbGetControls(fDpy, XkbAllControlsMask, xkb) == Success && xkb->ctrls) {
    const unsigned enabled = xkb->ctrls->enabled_ctrls;
    // A feature the user has on keeps the shortcut that turns it off again.
    const bool featureOn = enabled & (XkbStickyKeysMask | XkbSlowKeysMask);
    if ((enabled & XkbAccessXKeysMask) && !featureOn) {
      // This is recorded before the switch changes, so a crash between the two steps still finds
      // it marked.
      TX11CrashGuard::SetAccessXShortcutsLifted(true);
      XkbChangeEnabledControls(fDpy, XkbUseCoreKbd, XkbAccessXKeysMask, 0);
      XFlush(fDpy);
      fLifted = true;
    }
  }
  XkbFreeKeyboard(xkb, 0, True);
}

void TX11AccessXShortcuts::Restore() {
  if (!fLifted) return;
  XkbChangeEnabledControls(fDpy, XkbUseCoreKbd, XkbAccessXKeysMask, XkbAccessXKeysMask);
  XFlush(fDpy);
  TX11CrashGuard::SetAccessXShortcutsLifted(false);
  fLifted = false;
}

}  // namespace vorn
