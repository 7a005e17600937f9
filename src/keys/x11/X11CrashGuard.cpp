#include "keys/x11/X11CrashGuard.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <csignal>

namespace vorn {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof FatalSignals / sizeof FatalSignals[0];

std::atomic<Display*> EmergencyDisplay{nullptr};
std::atomic<bool> AccessXLifted{false};
std::atomic<bool> SyntheticDown[256];
std::atomic<bool> SpareMapped[256];
std::atomic<bool> KeyboardTaken[256];
struct sigaction PreviousActions[kSignalCount];

void OnFatalSignal(int sig) {
  TX11CrashGuard::RestoreKeyboard();
  for (int i = 0; i < kSignalCount; ++i)
    if (FatalSignals[i] == sig) sigaction(sig, &PreviousActions[i], nullptr);
  raise(sig);
}

}  // namespace

void TX11CrashGuard::Arm(const char* displayName) {
  if (EmergencyDisplay.load()) return;
  Display* dpy = XOpenDisplay(displayName);
  if (!dpy) return;
  int opcode, event, error, major = 2, minor = 2;
  XTestQueryExtension(dpy, &event, &error, &major, &minor);
  XkbQueryExtension(dpy, &opcode, &event, &error, &major, &minor);
  EmergencyDisplay.store(dpy);
  struct sigaction action {};
  action.sa_handler = &OnFatalSignal;
  sigfillset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(FatalSignals[i], &action, &PreviousActions[i]);
}

void TX11CrashGuard::Disarm() {
  Display* dpy = EmergencyDisplay.exchange(nullptr);
  if (!dpy) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(FatalSignals[i], &PreviousActions[i], nullptr);
  XCloseDisplay(dpy);
}

void TX11CrashGuard::SetAccessXShortcutsLifted(bool lifted) { AccessXLifted.store(lifted); }

void TX11CrashGuard::SetSpareMapped(unsigned keycode, bool mapped) {
  if (keycode < 256) SpareMapped[keycode].store(mapped);
}

void TX11CrashGuard::SetKeyboardTaken(int deviceId, bool taken) {
  if (deviceId >= 0 && deviceId < 256) KeyboardTaken[deviceId].store(taken);
}

void TX11CrashGuard::SetSyntheticKeyDown(unsigned keycode, bool down) {
  if (keycode < 256) SyntheticDown[keycode].store(down);
}

// Only request-building calls and one round trip, on a connection nothing
// else uses.
void TX11CrashGuard::RestoreKeyboard() {
  Display* dpy = EmergencyDisplay.load();
  if (!dpy) return;
  for (unsigned kc = 0; kc < 256; ++kc)
    if (SyntheticDown[kc].exchange(false)) XTestFakeKeyEvent(dpy, kc, False, CurrentTime);
  for (unsigned kc = 0; kc < 256; ++kc) {
    if (!SpareMapped[kc].exchange(false)) continue;
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(dpy, int(kc), 2, none, 1);
    // A held keyboard is detached from the core keyboard and keeps its own
    // map until it comes back.
    for (int id = 0; id < 256; ++id) {
      if (!KeyboardTaken[id].load()) continue;
      XDevice device{};
      device.device_id = XID(id);
      XChangeDeviceKeyMapping(dpy, &device, int(kc), 2, none, 1);
    }
  }
  if (AccessXLifted.exchange(false))
    XkbChangeEnabledControls(dpy, XkbUseCoreKbd, XkbAccessXKeysMask, XkbAccessXKeysMask);
  XSync(dpy, False);  // done before the process ends, not merely sent
}

}  // namespace vorn
