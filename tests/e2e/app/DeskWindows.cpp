/*
 * Finds and inspects the desk's windows for the tests. Each lookup walks the whole window tree
 * from the root, depth first, and matches windows by WM_CLASS instance name "vorn", by
 * _NET_WM_NAME, by _NET_WM_WINDOW_TYPE and by map state. Every call walks the tree anew, with one
 * query or more per window, so the answer is the server's state at that moment. Other helpers read
 * a window's position and size and the current focus, check whether a window answers _NET_WM_PING,
 * and ask the window manager to activate a window.
 */
#include "DeskWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <vector>

namespace vorn::e2e {

namespace {

// The windows of the desk, depth first.
void AllWindows(::Display* dpy, Window w, std::vector<Window>& out) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return;
  // Children come in the server's stacking order, bottom first, each followed by its own subtree;
  // a window whose query fails ends its branch there.
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(children[i]);
    AllWindows(dpy, children[i], out);
  }
  if (children) XFree(children);
}

std::string Property(::Display* dpy, Window w, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 256, False, type, &actual, &format, &n, &after,
                         &data) == Success &&
      data) {
    // Format-32 data is stored as longs in memory, so n items take n*sizeof(long) bytes, while
    // 8-bit data takes n bytes. At most 256 units are read.
    value.assign(reinterpret_cast<const char*>(data), format == 32 ? n * sizeof(long) : n);
    XFree(data);
  }
  return value;
}

// _NET_WM_NAME, which Qt always sets (its WM_NAME may be empty).
std::string NameOf(::Display* dpy, Window w) {
  return Property(dpy, w, "_NET_WM_NAME", XInternAtom(dpy, "UTF8_STRING", False));
}

std::string ClassOf(::Display* dpy, Window w) {
  XClassHint hint{};
  std::string res;
  if (XGetClassHint(dpy, w, &hint)) {
    // Only the instance name is kept, and both strings are freed.
    if (hint.res_name) res = hint.res_name;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  return res;
}

Window ParentOf(::Display* dpy, Window w) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  // Gives 0 when the query fails, for example for a window that is already destroyed.
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
  if (children) XFree(children);
  return parent;
}

bool HasType(::Display* dpy, Window w, const char* type) {
  const std::string types = Property(dpy, w, "_NET_WM_WINDOW_TYPE", XA_ATOM);
  const Atom wanted = XInternAtom(dpy, type, False);
  // Steps through the atom list one long at a time, matching the layout that Property returns for
  // format-32 data.
  for (size_t i = 0; i + sizeof(long) <= types.size(); i += sizeof(long))
    if (Atom(*reinterpret_cast<const long*>(types.data() + i)) == wanted) return true;
  return false;
}

bool IsDialog(::Display* dpy, Window w) { return HasType(dpy, w, "_NET_WM_WINDOW_TYPE_DIALOG"); }

}  // namespace

Window VornWindow(::Display* dpy, const std::string& name) {
  std::vector<Window> all;
  AllWindows(dpy, DefaultRootWindow(dpy), all);
  Window found = 0;
  // A viewable match is returned at once. Otherwise the first unmapped match in tree order is
  // returned, or 0 when nothing matches.
  for (Window w : all)
    if (ClassOf(dpy, w) == "vorn" && NameOf(dpy, w) == name) {
      if (Viewable(dpy, w)) return w;
      if (!found) found = w;
    }
  return found;
}

Window WindowNamed(::Display* dpy, const std::string& name) {
  std::vector<Window> all;
  AllWindows(dpy, DefaultRootWindow(dpy), all);
  for (Window w : all) {
    char* wmName = nullptr;
    // Matches WM_NAME exactly and returns the first such window in tree order.
    const bool match = XFetchName(dpy, w, &wmName) && wmName && name == wmName;
    if (wmName) XFree(wmName);
    if (match) return w;
  }
  return 0;
}

bool Viewable(::Display* dpy, Window w) {
  XWindowAttributes a{};
  // Window 0 is refused before the server is asked.
  return w && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

bool VornWindowShown(::Display* dpy, const std::string& name) { return Viewable(dpy, VornWindow(dpy, name)); }

TBox Box(::Display* dpy, Window w) {
  XWindowAttributes a{};
  TBox box;
  if (!w || !XGetWindowAttributes(dpy, w, &a)) return box;
  Window child;
  // Translates the window's origin to root coordinates, so x and y are screen positions even for a
  // window inside a frame. A failed lookup returns the box as it was constructed.
  XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &box.x, &box.y, &child);
  box.width = a.width;
  box.height = a.height;
  return box;
}

Window Focus(::Display* dpy) {
  Window w = 0;
  int revert = 0;
  XGetInputFocus(dpy, &w, &revert);
  // The answer can be a window or a special value such as None or PointerRoot.
  return w;
}

bool Inside(::Display* dpy, Window w, Window window) {
  // Climbs through the parents until it reaches window, reaches the root (taken as 0) or a query
  // fails. For example, a client window is Inside its window-manager frame, but the frame is not
  // Inside the client.
  while (w && w != window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return false;
    if (children) XFree(children);
    w = parent == root ? 0 : parent;
  }
  return w == window;
}

Window VornDialog(::Display* dpy, const std::string& title) {
  std::vector<Window> all;
  AllWindows(dpy, DefaultRootWindow(dpy), all);
  // A window matches only when all four hold: class vorn, exactly this title, dialog type, and
  // viewable.
  for (Window w : all)
    if (ClassOf(dpy, w) == "vorn" && NameOf(dpy, w) == title && IsDialog(dpy, w) && Viewable(dpy, w)) return w;
  return 0;
}

bool VornMenuShown(::Display* dpy) {
  std::vector<Window> all;
  AllWindows(dpy, DefaultRootWindow(dpy), all);
  for (Window w : all) {
    if (ClassOf(dpy, w) != "vorn" || !Viewable(dpy, w)) continue;
    // A window with an explicit menu type matches first.
    if (HasType(dpy, w, "_NET_WM_WINDOW_TYPE_POPUP_MENU") || HasType(dpy, w, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"))
      return true;
    // The tray's menu comes without a menu type: a frameless window that
    // belongs to another, and no tooltip (the hints are tooltips).
    XWindowAttributes a{};
    Window owner = 0;
    if (XGetWindowAttributes(dpy, w, &a) && a.override_redirect && XGetTransientForHint(dpy, w, &owner) &&
        !HasType(dpy, w, "_NET_WM_WINDOW_TYPE_TOOLTIP"))
      return true;
  }
  return false;
}

Window TrayIcon(::Display* dpy) {
  // Docked: inside the tray's window rather than a frame of the window
  // manager, and no dialog (a message box shares the name).
  std::vector<Window> all;
  AllWindows(dpy, DefaultRootWindow(dpy), all);
  // Neither the parent nor the grandparent may be the root. A window that was only reparented into
  // a window-manager frame fails, because that frame's parent is the root.
  for (Window w : all)
    if (ClassOf(dpy, w) == "vorn" && NameOf(dpy, w) == "Vorn" && !IsDialog(dpy, w) && Viewable(dpy, w) &&
        ParentOf(dpy, w) != DefaultRootWindow(dpy) && ParentOf(dpy, ParentOf(dpy, w)) != DefaultRootWindow(dpy))
      return w;
  return 0;
}

bool AnswersPing(::Display* dpy, Window w, std::chrono::milliseconds timeout) {
  // A connection of its own: the answer goes to the root window's listeners.
  ::Display* own = XOpenDisplay(DisplayString(dpy));
  if (!own) return false;
  const Window root = DefaultRootWindow(own);
  XSelectInput(own, root, StructureNotifyMask);  // where Qt sends it
  const Atom ping = XInternAtom(own, "_NET_WM_PING", False);
  // Each ping gets its own mark, so a late answer to an earlier ping is not taken for this one.
  static long serial = 0;
  const long mark = ++serial;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(own, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(ping);
  ev.xclient.data.l[1] = mark;  // its time stamp, which the answer repeats
  ev.xclient.data.l[2] = static_cast<long>(w);
  // Sent to w with no event mask, so only the client that made w receives it.
  XSendEvent(own, w, False, NoEventMask, &ev);
  XFlush(own);
  bool answered = false;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!answered && std::chrono::steady_clock::now() < end) {
    if (!XPending(own)) {
      pollfd p{ConnectionNumber(own), POLLIN, 0};
      poll(&p, 1, 50);
      continue;
    }
    XNextEvent(own, &ev);
    // Only a ClientMessage that repeats the ping, this mark and w counts; any other event seen on
    // the root is skipped until the deadline.
    answered = ev.type == ClientMessage && static_cast<Atom>(ev.xclient.data.l[0]) == ping &&
               ev.xclient.data.l[1] == mark && static_cast<Window>(ev.xclient.data.l[2]) == w;
  }
  XCloseDisplay(own);
  return answered;
}

void Activate(::Display* dpy, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = 2;  // asked for by the user
  ev.xclient.data.l[1] = CurrentTime;
  // Sent to the root with the substructure masks, so the window manager acts on the request; the
  // call does not wait for the focus to move.
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(dpy);
}

}  // namespace vorn::e2e
