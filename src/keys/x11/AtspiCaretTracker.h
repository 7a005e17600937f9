// Follows the text caret of accessible applications over the accessibility
// bus (AT-SPI), and whether the focused object is a password field. The bus is served on a thread of its own, so a slow or absent
// bus never holds up key handling; the main thread only reads the last
// position seen.
#pragma once
#include <sys/types.h>

#include <mutex>
#include <thread>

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
  void Run();

  mutable std::mutex fLock;
  pid_t fPid = 0;
  bool fHasCaret = false;
  bool fPasswordField = false;
  int fX = 0;
  int fY = 0;
  void* fContext;  // GMainContext of the thread
  void* fLoop;     // GMainLoop
  std::thread fThread;
};

}  // namespace vorn
