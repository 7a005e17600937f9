// Puts the keyboard back when the process dies of a fatal signal: the server
// drops our grabs with the connections, but a switched-off accessibility
// shortcut, a remapped spare key or a key we hold down through XTest would stay.
// The signal handler uses a connection of its own that nothing else touches.
#pragma once
#include <X11/Xlib.h>

namespace vorn {

class TX11CrashGuard {
public:
  // Opens the spare connection and installs the handlers (once per process).
  static void Arm(const char* displayName);
  // Closes it and puts the previous handlers back.
  static void Disarm();

  // What the handler must undo; kept up to date by the back end.
  static void SetAccessXShortcutsLifted(bool lifted);
  static void SetSpareMapped(unsigned keycode, bool mapped);
  static void SetSyntheticKeyDown(unsigned keycode, bool down);
  // A keyboard the swallow gate holds: a spare key is put back on it too.
  static void SetKeyboardTaken(int deviceId, bool taken);

  // Does now what the handler would do (also used by an orderly exit).
  static void RestoreKeyboard();
};

}  // namespace vorn
