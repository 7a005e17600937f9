/*
 * Answers the engine's window questions over one Xlib connection: the foreground title, whether
 * the focus moved, where the caret is, and whether a password is being typed; it also hands the
 * foreground to a saved window. ActiveWindow reads the window manager's _NET_ACTIVE_WINDOW from
 * the root, and FocusWindow reads the X input focus. The public queries prefer the active window
 * and fall back on the focus. Titles come from _NET_WM_NAME as UTF-8 or else from WM_NAME, walking
 * up through parent windows until one has a name. Most public queries wrap their requests in a
 * TX11ErrorTrap, because the windows involved may vanish at any moment.
 */
#include "platform/x11/X11WindowQueries.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "common/Utf8.h"
#include "platform/x11/X11Errors.h"

namespace vorn {

// Each atom is interned once here, with only_if_exists False, so it is created if the server lacks
// it and is never None.
TX11WindowQueries::TX11WindowQueries(Display* dpy, const TAtspiCaretTracker* caret, std::function<bool()> locked)
    : fDpy(dpy),
      fCaret(caret),
      fLocked(std::move(locked)),
      fRoot(DefaultRootWindow(dpy)),
      fNetActiveWindow(XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False)),
      fNetWmName(XInternAtom(dpy, "_NET_WM_NAME", False)),
      fUtf8String(XInternAtom(dpy, "UTF8_STRING", False)),
      fNetWmPid(XInternAtom(dpy, "_NET_WM_PID", False)) {}

Window TX11WindowQueries::ActiveWindow() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window active = 0;
  // The length of 1 is in 32-bit units, so one Window is read. Anything other than a single WINDOW
  // value, such as no window manager or a property of another type, leaves 0.
  if (XGetWindowProperty(fDpy, fRoot, fNetActiveWindow, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    if (type == XA_WINDOW && format == 32 && count == 1) active = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return active;
}

Window TX11WindowQueries::FocusWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fDpy, &focus, &revert);
  // PointerRoot means the focus follows the pointer, so it maps to the root window. A focus of
  // None stays 0, which callers treat as no window.
  return focus == PointerRoot ? fRoot : focus;
}

// Returns true only when the property exists with the requested type in 8-bit format; otherwise
// text is left as it was. The offset and length are in 32-bit units, so at most 2048 bytes are
// read, and a nonzero after means bytes remained unread.
bool TX11WindowQueries::PropertyText(Window window, Atom property, Atom type, std::string& text) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Enough for 512 characters of four bytes each.
  if (XGetWindowProperty(fDpy, window, property, 0, 512, False, type, &actual, &format, &count, &after, &data) !=
      Success)
    return false;
  const bool ok = data && actual == type && format == 8;
  if (ok) text.assign(reinterpret_cast<char*>(data), count);
  // A longer text was cut at a byte count, maybe inside a character.
  if (ok && after > 0) Utf8DropIncompleteTail(text);
  if (data) XFree(data);
  return ok;
}

std::string TX11WindowQueries::TitleOf(Window window) {
  std::string title;
  // This is the fallback for windows without _NET_WM_NAME. Xutf8TextPropertyToTextList returns
  // Success or a positive count of characters it could not convert, so >= Success also accepts a
  // partial conversion. Only the first string is kept.
  if (PropertyText(window, fNetWmName, fUtf8String, title)) return title;
  XTextProperty prop{};
  if (XGetWMName(fDpy, window, &prop) && prop.value) {
    char** list = nullptr;
    int n = 0;
    if (Xutf8TextPropertyToTextList(fDpy, &prop, &list, &n) >= Success && list && n > 0) title = list[0];
    if (list) XFreeStringList(list);
    XFree(prop.value);
  }
  return title;
}

// The walk stops at the first non-empty title, at the root, after 8 levels, when XQueryTree fails,
// or once the trap has caught an error. Bytes that are not valid UTF-8 are taken as CP1252. The
// cut is by characters, not bytes, so a 600-character title keeps its first 512 characters.
std::string TX11WindowQueries::GetForegroundTitle() {
  TX11ErrorTrap trap(fDpy);  // the window may be gone already
  // The window manager's active window: the input focus may rest on a
  // window it has not made active (yet), or already left.
  Window window = ActiveWindow();
  if (!window) window = FocusWindow();
  std::string title;
  // A focus window without a name of its own: its frame or parents may have one.
  for (int depth = 0; window && window != fRoot && depth < 8; ++depth) {
    title = TitleOf(window);
    if (!title.empty() || trap.FirstError()) break;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(fDpy, window, &root, &parent, &children, &n)) break;
    if (children) XFree(children);
    window = parent;
  }
  if (!IsValidUtf8(title)) title = Cp1252ToUtf8(title);
  if (Utf8Length(title) > MaxTitleChars) title = Utf8Substr(title, 0, MaxTitleChars);
  return title;
}

// fLastFocus starts at 0, so the first call reports a change unless the focus is None. The raw
// focus window is compared, so a move between two windows of one application also counts.
bool TX11WindowQueries::CheckFocusChange() {
  const Window focus = FocusWindow();
  const bool changed = focus != fLastFocus;
  fLastFocus = focus;
  return changed;
}

// Returns 0 when the window has no single 32-bit CARDINAL _NET_WM_PID. Xlib hands 32-bit items
// back as longs, which is why the data is read as unsigned long.
pid_t TX11WindowQueries::ProcessOf(Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(fDpy, window, fNetWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = pid_t(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

void TX11WindowQueries::GetCaretScreenPos(int& x, int& y) {
  x = 0;
  y = 0;
  {
    TX11ErrorTrap trap(fDpy);
    // The caret tracker is asked about the process that owns the active window. Its answer counts
    // only if the trap reports no error once the requests have been synced. The scope ends the
    // trap before the pointer query.
    if (fCaret && fCaret->CaretOf(ProcessOf(ActiveWindow()), x, y) && !trap.Sync()) return;
  }
  Window root = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  // The fallback is the pointer's position in root coordinates.
  XQueryPointer(fDpy, fRoot, &root, &child, &x, &y, &wx, &wy, &mask);
}

bool TX11WindowQueries::DesktopSaysPassword() {
  // A locked screen, or a keyboard held elsewhere, is treated as password entry before the caret
  // tracker is asked. Without a tracker, the answer is false.
  if (fLocked && fLocked()) return true;
  if (!fCaret) return false;
  TX11ErrorTrap trap(fDpy);
  return fCaret->PasswordFieldIn(ProcessOf(ActiveWindow()));
}

Window TX11WindowQueries::ForegroundWindow() {
  TX11ErrorTrap trap(fDpy);
  Window w = ActiveWindow();
  // This can be 0 when there is no active window and the focus is None, or the root when the focus
  // follows the pointer.
  return w ? w : FocusWindow();
}

void TX11WindowQueries::GiveForegroundTo(Window window) {
  if (!window) return;
  TX11ErrorTrap trap(fDpy);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The window manager counts as present when the root has _NET_ACTIVE_WINDOW of any type. Without
  // one, the window is raised and focused directly.
  const bool managed = XGetWindowProperty(fDpy, fRoot, fNetActiveWindow, 0, 1, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data) == Success &&
                       type != None;
  if (data) XFree(data);
  if (managed) {
    // Ask the window manager, as a pager would.
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = fNetActiveWindow;
    ev.xclient.format = 32;
    // Under EWMH, l[0] = 2 is the pager source indication and l[1] is the timestamp. Sending to
    // the root with the substructure masks lets the window manager receive the message.
    ev.xclient.data.l[0] = 2;
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(fDpy, fRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  } else {
    XRaiseWindow(fDpy, window);
    XSetInputFocus(fDpy, window, RevertToParent, CurrentTime);
  }
  XFlush(fDpy);
}

}  // namespace vorn
