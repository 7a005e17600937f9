// What the end-to-end tests see of the windows on the desk: found by name,
// mapped or not, where they are, which one has the keyboard focus.
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <string>

namespace vorn::e2e {

struct TBox {
  int x = 0, y = 0, width = 0, height = 0;  // on the screen, without the frame
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

// The first of vorn's windows with this name (_NET_WM_NAME), 0 when none;
// one that is mapped wins over one that is not.
Window VornWindow(::Display* dpy, const std::string& name);
// Any program's top-level window with this name.
Window WindowNamed(::Display* dpy, const std::string& name);
bool Viewable(::Display* dpy, Window w);
bool VornWindowShown(::Display* dpy, const std::string& name);
TBox Box(::Display* dpy, Window w);
Window Focus(::Display* dpy);
// Whether w is window or one of its descendants (GTK gives the focus to a child).
bool Inside(::Display* dpy, Window w, Window window);
// One of vorn's dialogs (a message box, a report) with this title is shown.
Window VornDialog(::Display* dpy, const std::string& title);
// One of vorn's menus is open (the tray menu, a menu of the menu bar).
bool VornMenuShown(::Display* dpy);
// vorn's icon once a tray has docked it (0 before).
Window TrayIcon(::Display* dpy);
// Whether the program that owns w answers a _NET_WM_PING within timeout,
// which it does from its event loop: it is not busy elsewhere.
bool AnswersPing(::Display* dpy, Window w, std::chrono::milliseconds timeout);
// Brings a window to the front as a click on it would (through the window manager).
void Activate(::Display* dpy, Window w);

}  // namespace vorn::e2e
