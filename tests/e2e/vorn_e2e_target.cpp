// A window that records every key event it receives, for the end-to-end
// tests to read back:
//   press KEYCODE KEYSYM STATE SOURCE TEXT | release KEYCODE KEYSYM STATE SOURCE
//   focusin MODE | focusout MODE
// SOURCE is "xtest" for typed events (XTest's devices), else "keyboard";
// TEXT is the UTF-8 character the key types with that state ("-" when none).
// Key events are read through XInput2, which names the device they came from.
//   vorn_e2e_target --log FILE [--title TITLE] [--wm-name-only]
// Prints "ready WINDOW" once its window has the focus.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

std::string Utf8(uint32_t c) {
  std::string s;
  if (c < 0x80) s += char(c);
  else if (c < 0x800) { s += char(0xC0 | (c >> 6)); s += char(0x80 | (c & 0x3F)); }
  else if (c < 0x10000) { s += char(0xE0 | (c >> 12)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
  else { s += char(0xF0 | (c >> 18)); s += char(0x80 | ((c >> 12) & 0x3F)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
  return s;
}

// How a typed character appears in the log: one word, never blank.
std::string Shown(uint32_t c) {
  switch (c) {
    case ' ': return "space";
    case 8: return "BS";
    case 9: return "TAB";
    case 13: return "RET";
    case 27: return "ESC";
    default: return c > 32 && c != 127 ? Utf8(c) : "-";
  }
}

const char* FocusMode(int mode) {
  switch (mode) {
    case NotifyNormal: return "normal";
    case NotifyGrab: return "grab";
    case NotifyUngrab: return "ungrab";
    default: return "while-grabbed";
  }
}

// Focusing a window the window manager has not shown yet fails; that is no
// reason to end.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

std::set<int> XtestDevices(Display* dpy) {
  std::set<int> ids;
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(dpy, XIAllDevices, &count);
  for (int i = 0; i < count; ++i)
    if (std::strstr(devices[i].name, "XTEST")) ids.insert(devices[i].deviceid);
  XIFreeDeviceInfo(devices);
  return ids;
}

void SelectKeyEvents(Display* dpy, Window w) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_KeyPress);
  XISetMask(bits, XI_KeyRelease);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(dpy, w, &mask, 1);
}

void LogKey(Display* dpy, FILE* log, const XIDeviceEvent& e, const std::set<int>& xtest) {
  // The core state: modifiers, and the group in bits 13 and 14.
  const unsigned state = (unsigned(e.mods.effective) & 0xFF) | (unsigned(e.group.effective & 3) << 13);
  KeySym ks = NoSymbol;
  unsigned modsUsed = 0;
  XkbLookupKeySym(dpy, KeyCode(e.detail), state, &modsUsed, &ks);
  const char* source = xtest.count(e.sourceid) ? "xtest" : "keyboard";
  if (e.evtype == XI_KeyPress) {
    const uint32_t c = xkb_keysym_to_utf32(uint32_t(ks));
    std::fprintf(log, "press %d %lx %x %s %s\n", e.detail, ks, state, source, Shown(c).c_str());
  } else {
    std::fprintf(log, "release %d %lx %x %s\n", e.detail, ks, state, source);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string logPath, title = "Vorn test target";
  bool wmNameOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--log" && i + 1 < argc) logPath = argv[++i];
    else if (a == "--title" && i + 1 < argc) title = argv[++i];
    else if (a == "--wm-name-only") wmNameOnly = true;
  }
  FILE* log = logPath.empty() ? stdout : std::fopen(logPath.c_str(), "w");
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy || !log) {
    std::fprintf(stderr, "vorn_e2e_target: cannot open the display or the log\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreError);
  Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 100, 100, 400, 200, 0, 0, 0xFFFFFF);
  int xiOpcode = 0, xiEvent = 0, xiError = 0, xiMajor = 2, xiMinor = 0;
  if (!XQueryExtension(dpy, "XInputExtension", &xiOpcode, &xiEvent, &xiError) ||
      XIQueryVersion(dpy, &xiMajor, &xiMinor) != Success) {
    std::fprintf(stderr, "vorn_e2e_target: no XInput 2\n");
    return 1;
  }
  const std::set<int> xtest = XtestDevices(dpy);
  XSelectInput(dpy, w, FocusChangeMask | StructureNotifyMask | ExposureMask);
  SelectKeyEvents(dpy, w);
  XStoreName(dpy, w, title.c_str());  // WM_NAME, Latin-1 by convention: tests keep it ASCII there
  if (!wmNameOnly)
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
  XMapRaised(dpy, w);
  XFlush(dpy);
  bool announced = false;
  for (;;) {
    // Until the window has the focus, ask for it again now and then: a
    // window manager that is still starting may not give it.
    if (!announced && !XPending(dpy)) {
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      if (poll(&p, 1, 200) == 0) {
        XRaiseWindow(dpy, w);
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        XFlush(dpy);
        continue;
      }
    }
    XEvent ev;
    XNextEvent(dpy, &ev);
    switch (ev.type) {
      case GenericEvent:
        if (ev.xcookie.extension == xiOpcode && XGetEventData(dpy, &ev.xcookie)) {
          const auto& e = *static_cast<XIDeviceEvent*>(ev.xcookie.data);
          if (e.evtype == XI_KeyPress || e.evtype == XI_KeyRelease) LogKey(dpy, log, e, xtest);
          XFreeEventData(dpy, &ev.xcookie);
        }
        break;
      case FocusIn:
        std::fprintf(log, "focusin %s\n", FocusMode(ev.xfocus.mode));
        if (!announced) {
          std::printf("ready %lu\n", w);
          std::fflush(stdout);
          announced = true;
        }
        break;
      case FocusOut:
        std::fprintf(log, "focusout %s\n", FocusMode(ev.xfocus.mode));
        break;
      case MappingNotify:
        XRefreshKeyboardMapping(&ev.xmapping);
        break;
      case MapNotify:
      case Expose:
        if (!announced) XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        break;
    }
    std::fflush(log);
  }
}
