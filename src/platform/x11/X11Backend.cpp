#include "platform/x11/X11Backend.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

#include "common/DebugLog.h"
#include "platform/x11/X11CrashGuard.h"
#include "platform/x11/X11Errors.h"

namespace vorn {

namespace {

struct TExtensions {
  int xiOpcode = 0;
  int xkbEventBase = 0;
};

// Everything Vorn needs from a display, or an error that says what is missing.
TExtensions CheckExtensions(Display* dpy) {
  TExtensions ext;
  int event = 0, error = 0;
  if (!XQueryExtension(dpy, "XInputExtension", &ext.xiOpcode, &event, &error))
    throw EX11Unavailable("the X server has no XInput extension (XInput 2.1 is needed)");
  int major = 2, minor = 1;
  if (XIQueryVersion(dpy, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1))
    throw EX11Unavailable("the X server offers XInput " + std::to_string(major) + "." + std::to_string(minor) +
                          "; XInput 2.1 is needed");
  int tmajor = 0, tminor = 0;
  if (!XTestQueryExtension(dpy, &event, &error, &tmajor, &tminor))
    throw EX11Unavailable("the X server has no XTEST extension");
  int kmajor = XkbMajorVersion, kminor = XkbMinorVersion, opcode = 0;
  if (!XkbQueryExtension(dpy, &opcode, &ext.xkbEventBase, &error, &kmajor, &kminor))
    throw EX11Unavailable("the X server has no XKEYBOARD extension");
  return ext;
}

// libatspi would start a session bus of its own when there is none; only a
// desktop that announces one gets caret tracking.
bool AccessibilityBusAnnounced(Display* dpy) {
  const char* session = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (session && *session) return true;
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "AT_SPI_BUS", False), 0, 0, False,
                     AnyPropertyType, &type, &format, &n, &after, &data);
  if (data) XFree(data);
  return type != None;
}

}  // namespace

TX11Backend::TX11Backend(IKeySink& sink, const TX11Options& options) : fSink(sink) {
  const char* name = options.displayName.empty() ? nullptr : options.displayName.c_str();
  InstallX11ErrorHandler();
  fListen.reset(XOpenDisplay(name));
  if (!fListen) {
    const char* shown = XDisplayName(name);
    throw EX11Unavailable(std::string("cannot open the X display \"") + (shown ? shown : "") +
                          "\" (is DISPLAY set and the X server running?)");
  }
  const TExtensions ext = CheckExtensions(fListen.get());
  fDisplayName = options.displayName;
  fXiOpcode = ext.xiOpcode;
  fGrab = OpenGrabConnection();
  TX11CrashGuard::Arm(name);
  ShowGrabConnectionToWatchdog();

  fIntake = std::make_unique<TX11KeyIntake>(fListen.get(), ext.xiOpcode, ext.xkbEventBase, fSink);
  fGate = std::make_unique<TX11SwallowGate>(fGrab.get(), ext.xiOpcode, *fIntake);
  fIntake->OnDevicesChanged([this] { fGate->DevicesChanged(); });
  fIntake->OnLayoutChanged([this] { fGate->LayoutChanged(); });
  fIntake->OnKeyReleased([this](unsigned kc) { fTextOutput->KeyReleased(kc); });
  fIntake->OnAskHeld([this](int deviceId, unsigned keycode) { return fGate->Holds(deviceId, keycode); });
  if (options.followCaret && AccessibilityBusAnnounced(fListen.get())) fCaret = std::make_unique<TAtspiCaretTracker>();
  fTextOutput = std::make_unique<TX11TextOutput>(fGrab.get(), *fIntake);
  // On the grabbing connection: the gate's own holds are no foreign ones.
  fLockSignals = std::make_unique<TX11LockSignals>(fGrab.get(), fListen.get());
  fIntake->OnOtherEvent([this](const XEvent& ev) { fLockSignals->HandleEvent(ev); });
  fSessionLock = std::make_unique<TSessionLockWatch>();
  fWindowQueries = std::make_unique<TX11WindowQueries>(fListen.get(), fCaret.get(), [this] {
    return fSessionLock->Locked() || fLockSignals->ScreenSaverShownOrJustWoken() ||
           ((!fOwnPopup || !fOwnPopup()) && fLockSignals->KeyboardHeldElsewhere(fIntake->PhysicalKeyboards()));
  });
  fKeyboardState = std::make_unique<TX11KeyboardState>(fIntake->Keymap());
  fAccessX = std::make_unique<TX11AccessXShortcuts>(fListen.get());
  fAccessX->SwitchOff();
  fSink.UseLayout(&fIntake->Keymap());
  FollowSwallowFlags();
}

TX11Backend::~TX11Backend() {
  fSink.UseLayout(nullptr);
  fGate->ReleaseAll();
  fTextOutput->RestoreSpareKeys();
  fAccessX->Restore();
  XSync(fGrab.get(), False);
  XSync(fListen.get(), False);
  fAccessX.reset();
  fKeyboardState.reset();
  fWindowQueries.reset();
  fSessionLock.reset();
  fLockSignals.reset();
  fTextOutput.reset();
  fCaret.reset();
  fGate.reset();
  fIntake.reset();
  TX11CrashGuard::Disarm();
}

int TX11Backend::ListenFd() const { return ConnectionNumber(fListen.get()); }
int TX11Backend::GrabFd() const { return ConnectionNumber(fGrab.get()); }

void TX11Backend::FollowSwallowFlags() {
  const TSwallowPolicy policy = fSink.Policy();
  fGate->FollowFlags(policy.printable, policy.tabEsc);
}

void TX11Backend::EngineTicked() { Drain(); }

void TX11Backend::Drain() {
  KeepAlive();
  // Handling one connection's events can make the other receive some (a
  // round trip of the gate, a typed text): go round until both are quiet.
  for (;;) {
    fIntake->DrainPending();
    fGate->RetryWaiting();
    if (fGate->Waiting()) break;  // the engine must read keys first
    if (fGrabLost || XPending(fGrab.get()) == 0) break;
    while (!fGate->Waiting() && !fGrabLost && XPending(fGrab.get()) > 0) {
      XEvent ev;
      XNextEvent(fGrab.get(), &ev);
      fGate->HandleEvent(ev);
    }
  }
  if (fGrabLost) ReconnectGrab();
  fGate->ForgetLostKeys();
  FollowSwallowFlags();
}

void TX11Backend::KeepAlive() {
  TX11CrashGuard::Heartbeat();
  if (TX11CrashGuard::CutOffReported() || fGrabLost) ReconnectGrab();
}

TX11Backend::TDisplay TX11Backend::OpenGrabConnection() {
  TDisplay dpy(XOpenDisplay(fDisplayName.empty() ? nullptr : fDisplayName.c_str()));
  if (!dpy) throw EX11Unavailable("cannot open a second connection to the X display");
  CheckExtensions(dpy.get());
  // Its end alone (the watchdog's doing) is not the end of Vorn.
  XSetIOErrorExitHandler(dpy.get(), &OnGrabConnectionLost, this);
  return dpy;
}

void TX11Backend::OnGrabConnectionLost(Display*, void* backend) { static_cast<TX11Backend*>(backend)->fGrabLost = true; }

void TX11Backend::ShowGrabConnectionToWatchdog() {
  // The watchdog ends the connection by the id of a resource it made.
  XSetWindowAttributes none{};
  const Window marker = XCreateWindow(fGrab.get(), DefaultRootWindow(fGrab.get()), -1, -1, 1, 1, 0, 0, InputOnly,
                                      CopyFromParent, 0, &none);
  XFlush(fGrab.get());
  TX11CrashGuard::SetGrabWindow(marker);
}

void TX11Backend::ReconnectGrab() {
  // When the whole server went, this fails as well, and Xlib ends the
  // program as it always has (the user's files are saved at exit).
  XSync(fListen.get(), False);
  TDisplay fresh = OpenGrabConnection();
  DropHeardKeys();
  // Their last requests go to the old connection, which takes none.
  fGate.reset();
  fTextOutput.reset();
  fLockSignals.reset();
  fGrab = std::move(fresh);
  fGrabLost = false;
  fGate = std::make_unique<TX11SwallowGate>(fGrab.get(), fXiOpcode, *fIntake);
  fTextOutput = std::make_unique<TX11TextOutput>(fGrab.get(), *fIntake);
  fLockSignals = std::make_unique<TX11LockSignals>(fGrab.get(), fListen.get());
  ShowGrabConnectionToWatchdog();
  DebugLog("The grabbing connection was cut off; a new one holds the keyboards", logcat::KeyHook);
  if (fCutOff) fCutOff();
  FollowSwallowFlags();
}

void TX11Backend::DropHeardKeys() {
  // Keys typed while nobody answered reached the applications or went with
  // the old connection: the engine must not act on them now.
  XSync(fListen.get(), False);
  fSink.DropWaitingKeys();
  while (XPending(fListen.get()) > 0) {
    XEvent ev;
    XNextEvent(fListen.get(), &ev);
    fIntake->HandleEvent(ev);
    fSink.DropWaitingKeys();
  }
}

}  // namespace vorn
