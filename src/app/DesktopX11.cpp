/*
 * Asks the X server small questions. X11Unreachable opens and closes a connection of its own
 * before Qt runs. The other two use Qt's connection and do nothing when there is none.
 */
#include "app/DesktopX11.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace vorn {

namespace {

Display* QtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace

std::string X11Unreachable() {
  if (Display* dpy = XOpenDisplay(nullptr)) {
    XCloseDisplay(dpy);
    return "";
  }
  const char* display = std::getenv("DISPLAY");
  // WAYLAND_DISPLAY set and DISPLAY unset or empty means a Wayland session without Xwayland, which
  // gets the longer message.
  if (std::getenv("WAYLAND_DISPLAY") && !(display && *display))
    return "Vorn needs an X11 display. This Wayland session offers no X11 access (no Xwayland),\n"
           "so Vorn can neither hear nor type keys here. Start Vorn in an X11 session.";
  return std::string("Vorn needs an X11 display and could not open one (DISPLAY is \"") +
         (display ? display : "") + "\").";
}

bool CompositorRunning() {
  Display* dpy = QtDisplay();
  if (!dpy) return false;
  // On screen 0 the name is "_NET_WM_CM_S0"; a compositing manager owns that selection.
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(dpy));
  return XGetSelectionOwner(dpy, XInternAtom(dpy, name.c_str(), False)) != None;
}

void FlushDisplay() {
  if (Display* dpy = QtDisplay()) XFlush(dpy);
}

}  // namespace vorn
