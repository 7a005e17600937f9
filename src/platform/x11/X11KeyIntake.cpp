#include "platform/x11/X11KeyIntake.h"

#include <X11/XKBlib.h>

#include <cstring>


namespace vorn {

namespace {

// Room left in the key queue for the events of one more burst.
constexpr size_t kQueueHighWater = KeyQueueSlots - 20;
constexpr std::chrono::milliseconds kMaxHoldBack{250};

// Left, right and the four wheel directions: the caret may have moved.
bool IsClickButton(int button) { return button == 1 || button == 3 || (button >= 4 && button <= 7); }

void SetMaskBits(unsigned char* mask, std::initializer_list<int> events) {
  for (int e : events) XISetMask(mask, e);
}

}  // namespace

TX11KeyIntake::TX11KeyIntake(Display* dpy, int xiOpcode, int xkbEventBase, IKeySink& sink)
    : fDpy(dpy), fSink(sink), fXiOpcode(xiOpcode), fXkbEventBase(xkbEventBase) {
  fKeymap.Load(fDpy);
  RefreshDevices();
  SelectEvents();
}

void TX11KeyIntake::SelectEvents() {
  Window root = DefaultRootWindow(fDpy);
  // The raw events of every device (a keyboard the gate holds sends its
  // events through no master), and the changes of the device list.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  SetMaskBits(bits, {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_HierarchyChanged});
  XIEventMask mask{XIAllDevices, sizeof bits, bits};
  XISelectEvents(fDpy, root, &mask, 1);

  XkbSelectEvents(fDpy, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbStateNotifyMask,
                  XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbStateNotifyMask);
  XkbSelectEventDetails(fDpy, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask,
                        XkbGroupStateMask | XkbModifierLockMask);
  XFlush(fDpy);
}

void TX11KeyIntake::RefreshDevices() {
  // XTest's devices carry our own output (and other programs' fake input).
  fXtestDevices.clear();
  fPhysicalKeyboards.clear();
  fMasterKeyboards.clear();
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(fDpy, XIAllDevices, &count);
  for (int i = 0; i < count; ++i) {
    const XIDeviceInfo& d = devices[i];
    const bool xtest = std::strstr(d.name, "XTEST") != nullptr;
    if (xtest && (d.use == XISlaveKeyboard || d.use == XISlavePointer)) fXtestDevices.insert(d.deviceid);
    if (!xtest && d.use == XISlaveKeyboard) fPhysicalKeyboards.push_back(d.deviceid);
    if (d.use == XIMasterKeyboard) fMasterKeyboards.insert(d.deviceid);
  }
  XIFreeDeviceInfo(devices);
}

bool TX11KeyIntake::HandleEvent(XEvent& ev) {
  if (ev.type == GenericEvent && ev.xcookie.extension == fXiOpcode) {
    if (!XGetEventData(fDpy, &ev.xcookie)) return true;
    // Each device event comes from the device and again from its master:
    // the device's own copy is the one taken.
    const auto* raw = static_cast<const XIRawEvent*>(ev.xcookie.data);
    const bool own = ev.xcookie.evtype == XI_HierarchyChanged || raw->deviceid == raw->sourceid;
    switch (own ? ev.xcookie.evtype : 0) {
      case XI_RawKeyPress:
        HandleRawKey(*static_cast<XIRawEvent*>(ev.xcookie.data), true);
        break;
      case XI_RawKeyRelease:
        HandleRawKey(*static_cast<XIRawEvent*>(ev.xcookie.data), false);
        break;
      case XI_RawButtonPress:
        if (IsClickButton(static_cast<XIRawEvent*>(ev.xcookie.data)->detail)) fSink.ClickHeard();
        break;
      case XI_HierarchyChanged:
        RefreshDevices();
        if (fDevicesChanged) fDevicesChanged();
        break;
    }
    XFreeEventData(fDpy, &ev.xcookie);
    return true;
  }
  if (ev.type == fXkbEventBase) {
    const auto& xkb = reinterpret_cast<const XkbEvent&>(ev);
    // The layout the gate copies onto the keyboards it holds is theirs.
    if (fMasterKeyboards.count(int(xkb.any.device)) == 0) return true;
    if (xkb.any.xkb_type == XkbStateNotify) {
      fKeymap.SetState(xkb.state.group, xkb.state.locked_mods);
    } else {
      fKeymap.Load(fDpy);  // a new layout (setxkbmap, a device switch) or a remapped key
      if (xkb.any.xkb_type == XkbNewKeyboardNotify && fLayoutChanged) fLayoutChanged();
    }
    return true;
  }
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    return true;
  }
  return false;
}

bool TX11KeyIntake::HoldingBack() {
  const bool full = fSink.KeysWaiting() >= kQueueHighWater;
  const auto now = std::chrono::steady_clock::now();
  if (full && !fFull) fFullSince = now;
  fFull = full;
  // An engine that stopped reading must not freeze the keyboard: after a
  // while the queue takes what comes and drops it when it overflows.
  return full && now - fFullSince < kMaxHoldBack;
}

void TX11KeyIntake::DrainPending() {
  while (!HoldingBack() && XPending(fDpy) > 0) {
    // What one read brought: all of it happened before the first is judged.
    fSameRead = false;
    for (int n = XEventsQueued(fDpy, QueuedAlready); n > 0 && !HoldingBack(); --n) {
      XEvent ev;
      XNextEvent(fDpy, &ev);
      if (HandleEvent(ev) || !fOtherEvent) continue;
      fOtherEvent(ev);
      fSameRead = false;  // the judge follows it: the next key asks again
    }
  }
  fSameRead = false;
}

void TX11KeyIntake::SyncAndDrain() {
  XSync(fDpy, False);
  DrainPending();
}

bool TX11KeyIntake::AltHeld() const {
  for (unsigned kc = 0; kc < fDown.size(); ++kc)
    if (fDown.test(kc) && fKeymap.IsAltKey(kc)) return true;
  return false;
}

void TX11KeyIntake::RememberAnswer(unsigned keycode, Time time, bool press, bool swallow) {
  fAnswers[fNextAnswer] = TAnswer{keycode, time, press, swallow};
  fNextAnswer = (fNextAnswer + 1) % fAnswers.size();
}

void TX11KeyIntake::HandleRawKey(const XIRawEvent& raw, bool press) {
  const unsigned keycode = static_cast<unsigned>(raw.detail);
  if (!fKeymap.IsKeycode(keycode)) return;
  // Typed text (ours, or another program's) is not the user's typing: it is
  // neither queued nor swallowed.
  if (IsSyntheticDevice(raw.sourceid)) return RememberAnswer(keycode, raw.time, press, false);
  // Alt and everything typed while it is held belong to the desktop.
  const bool altEvent = fKeymap.IsAltKey(keycode) || AltHeld();
  fDown.set(keycode, press);
  bool swallow = false;
  const uint16_t vk = fKeymap.VirtualKey(keycode);
  if (!altEvent && vk != 0) {
    const bool holdable = !fAskHeld || fAskHeld(raw.sourceid, keycode);
    swallow = fSink.KeyHeard(THeardKey{vk, keycode, !press, holdable, fSameRead});
    fSameRead = true;
  }
  RememberAnswer(keycode, raw.time, press, swallow);
  if (!press && fKeyReleased) fKeyReleased(keycode);
}

std::optional<bool> TX11KeyIntake::SwallowAnswer(unsigned keycode, Time time, bool press) const {
  // Newest first: the gate asks about recent events.
  for (size_t i = 1; i <= fAnswers.size(); ++i) {
    const TAnswer& a = fAnswers[(fNextAnswer + fAnswers.size() - i) % fAnswers.size()];
    if (a.keycode == keycode && a.time == time && a.press == press) return a.swallow;
  }
  return std::nullopt;
}

}  // namespace vorn
