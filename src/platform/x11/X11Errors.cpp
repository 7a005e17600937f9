#include "platform/x11/X11Errors.h"

#include <cstdio>
#include <mutex>

#include "common/DebugLog.h"

namespace vorn {

namespace {

thread_local TX11ErrorTrap* InnermostTrap = nullptr;

}  // namespace

int HandleX11Error(Display* dpy, XErrorEvent* e) {
  for (TX11ErrorTrap* trap = InnermostTrap; trap; trap = trap->fOuter) {
    if (trap->fDpy == dpy && e->serial >= trap->fFirstSerial) {
      if (!trap->fFirstError) trap->fFirstError = e->error_code;
      trap->fErrorSerials.push_back(e->serial);
      return 0;
    }
  }
  char text[128] = {};
  XGetErrorText(dpy, e->error_code, text, sizeof text);
  DebugLogF(logcat::KeyHook, "X11 error %s (request %d.%d)", text, e->request_code, e->minor_code);
  return 0;
}

namespace {

// Only tells: whether the program ends is up to the connection's exit
// handler, which ends it unless the connection has one of its own.
int ReportLostConnection(Display* dpy) {
  std::fprintf(stderr, "Vorn: a connection to the X display %s was lost\n", DisplayString(dpy));
  return 0;
}

}  // namespace

void InstallX11ErrorHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    XSetErrorHandler(&HandleX11Error);
    XSetIOErrorHandler(&ReportLostConnection);
  });
}

TX11ErrorTrap::TX11ErrorTrap(Display* dpy)
    : fDpy(dpy), fFirstSerial(NextRequest(dpy)), fOuter(InnermostTrap) {
  InnermostTrap = this;
}

TX11ErrorTrap::~TX11ErrorTrap() {
  XSync(fDpy, False);  // errors of this trap's requests must not reach the default handler
  InnermostTrap = fOuter;
}

int TX11ErrorTrap::Sync() {
  XSync(fDpy, False);
  return fFirstError;
}

}  // namespace vorn
