#include "platform/x11/X11SwallowGate.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

#include "common/DebugLog.h"
#include "platform/x11/X11CrashGuard.h"

namespace vorn {

TX11SwallowGate::TX11SwallowGate(Display* dpy, int xiOpcode, TX11KeyIntake& intake)
    : fDpy(dpy), fXiOpcode(xiOpcode), fIntake(intake), fRoot(DefaultRootWindow(dpy)) {}

TX11SwallowGate::~TX11SwallowGate() { ReleaseAll(); }

void TX11SwallowGate::FollowFlags(bool printable, bool tabEsc) {
  fWanted = printable;
  FollowTabEscGrabs(tabEsc && !printable);
  if (fWanted) TakeKeyboards();
  else LetGoIfIdle();
}

void TX11SwallowGate::FollowTabEscGrabs(bool wanted) {
  if (wanted && fTabEscGrabs.empty()) GrabTabEsc();
  else if (!wanted && !fTabEscGrabs.empty()) UngrabTabEsc();
}

// Every combination of the modifiers that leave a key to us: Ctrl+Tab,
// Alt+Tab and the like stay the applications' and the window manager's.
std::vector<XIGrabModifiers> TX11SwallowGate::TabEscModifiers() const {
  const unsigned single[] = {ShiftMask, LockMask, fIntake.Keymap().NumLockMask()};
  std::vector<XIGrabModifiers> mods;
  for (unsigned combo = 0; combo < 8; ++combo) {
    unsigned m = 0;
    for (unsigned bit = 0; bit < 3; ++bit)
      if (combo & (1u << bit)) m |= single[bit];
    if (std::none_of(mods.begin(), mods.end(), [m](const XIGrabModifiers& g) { return g.modifiers == int(m); }))
      mods.push_back(XIGrabModifiers{int(m), 0});
  }
  return mods;
}

void TX11SwallowGate::GrabTabEsc() {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_KeyPress);
  XISetMask(bits, XI_KeyRelease);
  for (int id : fIntake.PhysicalKeyboards()) {
    for (KeySym sym : {KeySym(XK_Tab), KeySym(XK_Escape)}) {
      const unsigned kc = XKeysymToKeycode(fDpy, sym);
      if (!kc) continue;
      XIEventMask mask{id, sizeof bits, bits};
      std::vector<XIGrabModifiers> mods = TabEscModifiers();
      // Combinations another client grabbed first come back failed: those
      // presses are its own and never ours to swallow.
      const int failed = XIGrabKeycode(fDpy, id, int(kc), fRoot, XIGrabModeAsync, XIGrabModeAsync, False, &mask,
                                       int(mods.size()), mods.data());
      if (failed > 0) DebugLogF(logcat::KeyHook, "keyboard %d: %d grabs of key %u refused", id, failed, kc);
      fTabEscGrabs.push_back(TTabEscGrab{id, kc});
    }
  }
  XFlush(fDpy);
}

void TX11SwallowGate::UngrabTabEsc() {
  std::vector<XIGrabModifiers> mods = TabEscModifiers();
  for (const TTabEscGrab& g : fTabEscGrabs)
    XIUngrabKeycode(fDpy, g.deviceId, int(g.keycode), fRoot, int(mods.size()), mods.data());
  fTabEscGrabs.clear();
  XFlush(fDpy);
}

void TX11SwallowGate::DevicesChanged() {
  fDevicesChanged = true;
  // A keyboard that went away is no longer ours to let go of.
  const std::vector<int>& present = fIntake.PhysicalKeyboards();
  std::erase_if(fTaken, [&](int id) {
    const bool gone = std::find(present.begin(), present.end(), id) == present.end();
    if (gone) TX11CrashGuard::SetKeyboardTaken(id, false);
    return gone;
  });
  if (!fTabEscGrabs.empty()) {
    UngrabTabEsc();
    GrabTabEsc();
  }
  if (fWanted) TakeKeyboards();
}

void TX11SwallowGate::LayoutChanged() {
  // Tab and Escape may sit on other keys now.
  if (!fTabEscGrabs.empty()) {
    UngrabTabEsc();
    GrabTabEsc();
  }
  if (fTaken.empty()) return;
  XkbDescPtr xkb = XkbGetMap(fDpy, XkbAllMapComponentsMask, XkbUseCoreKbd);
  if (!xkb) return;
  for (int id : fTaken) {
    xkb->device_spec = static_cast<unsigned short>(id);
    XkbSetMap(fDpy, XkbAllMapComponentsMask, xkb);
  }
  XkbFreeKeyboard(xkb, 0, True);
  XFlush(fDpy);
}

void TX11SwallowGate::TakeKeyboards() {
  for (int id : fIntake.PhysicalKeyboards()) TakeKeyboard(id);
}

// Also turns the grab of a Tab or Escape press into one that outlasts the key.
void TX11SwallowGate::TakeKeyboard(int deviceId) {
  if (std::find(fTaken.begin(), fTaken.end(), deviceId) != fTaken.end()) return;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_KeyPress);
  XISetMask(bits, XI_KeyRelease);
  XIEventMask mask{deviceId, sizeof bits, bits};
  const Status status =
      XIGrabDevice(fDpy, deviceId, fRoot, CurrentTime, None, XIGrabModeAsync, XIGrabModeAsync, False, &mask);
  // Another program holds it (a screen lock): its keys pass untouched.
  if (status == GrabSuccess) {
    fTaken.push_back(deviceId);
    TX11CrashGuard::SetKeyboardTaken(deviceId, true);
  } else {
    DebugLogF(logcat::KeyHook, "keyboard %d refused: status %d", deviceId, int(status));
  }
}

bool TX11SwallowGate::Holds(int deviceId, unsigned keycode) const {
  if (std::find(fTaken.begin(), fTaken.end(), deviceId) != fTaken.end()) return true;
  return std::any_of(fTabEscGrabs.begin(), fTabEscGrabs.end(),
                     [&](const TTabEscGrab& g) { return g.deviceId == deviceId && g.keycode == keycode; });
}

void TX11SwallowGate::LetGoIfIdle() {
  if (!fWanted && !fTaken.empty() && !KeysHeld() && fPending.empty()) LetGo();
}

void TX11SwallowGate::LetGo() {
  for (int id : fTaken) {
    XIUngrabDevice(fDpy, id, CurrentTime);
    TX11CrashGuard::SetKeyboardTaken(id, false);
  }
  fTaken.clear();
  XFlush(fDpy);
}

void TX11SwallowGate::Retype(unsigned keycode, bool press) {
  XTestFakeKeyEvent(fDpy, keycode, press, CurrentTime);
  XFlush(fDpy);
  fPassedDown.set(keycode, press);
  TX11CrashGuard::SetSyntheticKeyDown(keycode, press);
}

int TX11SwallowGate::DecidePress(const TKeyEvent& e) {
  // Ctrl, Alt, Super and AltGr combinations belong to the applications.
  const unsigned allowed = ShiftMask | LockMask | fIntake.Keymap().NumLockMask();
  if (e.mods & ~allowed & 0xFF) return 0;
  std::optional<bool> answer = fIntake.SwallowAnswer(e.keycode, e.time, true);
  if (!answer) {
    // The listener's copy of this event may still be on its way.
    fIntake.SyncAndDrain();
    answer = fIntake.SwallowAnswer(e.keycode, e.time, true);
  }
  if (!answer && fIntake.HoldingBack()) return -1;
  return answer.value_or(false) ? 1 : 0;
}

bool TX11SwallowGate::HandleKey(const TKeyEvent& e) {
  const unsigned kc = e.keycode;
  if (!e.press) {
    // A release goes the way its press went.
    if (fHeldSwallowed.test(kc)) fHeldSwallowed.reset(kc);
    else Retype(kc, false);  // also for keys pressed before we took the keyboard
    return true;
  }
  // A held key repeating: a swallowed one stays swallowed, and the server
  // repeats a key we typed again by itself.
  if (e.repeat) return true;
  const int decision = DecidePress(e);
  if (decision < 0) return false;
  if (decision) fHeldSwallowed.set(kc);
  else Retype(kc, true);
  return true;
}

void TX11SwallowGate::HandlePending() {
  while (!fPending.empty() && HandleKey(fPending.front())) {
    const TKeyEvent& e = fPending.front();
    TX11CrashGuard::KeyAnswered(e.keycode, e.time, e.press);
    fPending.pop_front();
  }
  LetGoIfIdle();
}

bool TX11SwallowGate::HandleEvent(XEvent& ev) {
  if (ev.type != GenericEvent || ev.xcookie.extension != fXiOpcode) return false;
  if (!XGetEventData(fDpy, &ev.xcookie)) return true;
  const auto& e = *static_cast<const XIDeviceEvent*>(ev.xcookie.data);
  if ((e.evtype == XI_KeyPress || e.evtype == XI_KeyRelease) && e.detail < 256) {
    fPending.push_back(TKeyEvent{unsigned(e.detail), e.time, e.evtype == XI_KeyPress, (e.flags & XIKeyRepeat) != 0,
                                 unsigned(e.mods.effective)});
    // A Tab or Escape press came by its passive grab, which ends with the
    // key: hold the keyboard until every key pressed meanwhile is up too.
    if (e.evtype == XI_KeyPress) TakeKeyboard(e.deviceid);
  }
  XFreeEventData(fDpy, &ev.xcookie);
  HandlePending();
  return true;
}

void TX11SwallowGate::ForgetLostKeys() {
  if (!fDevicesChanged || !fPending.empty() || fIntake.HoldingBack()) return;
  fDevicesChanged = false;
  if (!KeysHeld()) return;
  // First what the keyboards did, then whether the server still has their
  // events for us: a key that is up by now and whose release will not come
  // was on the keyboard that went away.
  fIntake.SyncAndDrain();
  XSync(fDpy, False);
  if (XPending(fDpy) > 0) {
    fDevicesChanged = true;  // after those
    return;
  }
  for (unsigned kc = 0; kc < 256; ++kc) {
    if (fIntake.IsPhysicallyDown(kc)) continue;
    fHeldSwallowed.reset(kc);
    if (fPassedDown.test(kc)) Retype(kc, false);
  }
  LetGoIfIdle();
}

void TX11SwallowGate::ReleaseAll() {
  // Our typed presses are let go of; the user's keys are theirs again.
  for (unsigned kc = 0; kc < 256; ++kc)
    if (fPassedDown.test(kc)) Retype(kc, false);
  fHeldSwallowed.reset();
  fPending.clear();
  if (!fTabEscGrabs.empty()) UngrabTabEsc();
  LetGo();
}

}  // namespace vorn
