// Follows the text caret of accessible applications over the accessibility
// bus (AT-SPI), and whether the focused object is a password field. The bus
// is served on a thread of its own, so a slow or absent bus never holds up
// key handling; the main thread only reads the last state seen.
#pragma once
#include <sys/types.h>

#include <functional>
#include <mutex>

#include "platform/x11/GlibLoopThread.h"

namespace vorn {

class TAtspiCaretTracker {
public:
  TAtspiCaretTracker();
  ~TAtspiCaretTracker();
  TAtspiCaretTracker(const TAtspiCaretTracker&) = delete;
  TAtspiCaretTracker& operator=(const TAtspiCaretTracker&) = delete;

  // The caret's screen position when the focused accessible object of the
  // process pid reported one.
  bool CaretOf(pid_t pid, int& x, int& y) const;
  // Whether the focused accessible object of the process pid is a password field.
  bool PasswordFieldIn(pid_t pid) const;

  // Called on the tracker's thread.
  void Report(pid_t pid, bool hasCaret, int x, int y, bool passwordField);

private:
  // On the bus thread: starts listening; returns how to stop.
  std::function<void()> Listen();

  mutable std::mutex fLock;
  pid_t fPid = 0;
  bool fHasCaret = false;
  bool fPasswordField = false;
  int fX = 0;
  int fY = 0;
  TGlibLoopThread fThread;  // last: it ends before the state it reports to
};

}  // namespace vorn
