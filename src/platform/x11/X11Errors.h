// X protocol errors without Xlib's default of ending the process: requests
// that may fail (a grab another client holds, a window that is gone) are made
// inside a trap that collects their errors.
#pragma once
#include <X11/Xlib.h>

#include <vector>

namespace vorn {

// Installs the handlers once; errors outside a trap are logged and ignored.
// A lost connection ends the program as usual unless it was given an exit
// handler of its own (XSetIOErrorExitHandler).
void InstallX11ErrorHandler();

class TX11ErrorTrap {
public:
  explicit TX11ErrorTrap(Display* dpy);
  ~TX11ErrorTrap();
  TX11ErrorTrap(const TX11ErrorTrap&) = delete;
  TX11ErrorTrap& operator=(const TX11ErrorTrap&) = delete;

  // Waits for the server to answer the requests made so far; returns the
  // first error code caught (0 when none).
  int Sync();
  int FirstError() const { return fFirstError; }
  // The request serials of every error caught.
  const std::vector<unsigned long>& ErrorSerials() const { return fErrorSerials; }

private:
  friend int HandleX11Error(Display* dpy, XErrorEvent* e);
  Display* fDpy;
  unsigned long fFirstSerial;
  int fFirstError = 0;
  std::vector<unsigned long> fErrorSerials;
  TX11ErrorTrap* fOuter;
};

}  // namespace vorn
