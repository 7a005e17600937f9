// Follows the screen lock a desktop publishes on the session bus
// (org.freedesktop.ScreenSaver and org.gnome.ScreenSaver: GetActive and the
// ActiveChanged signal). The bus is served on a thread of its own; the main
// thread only reads the last state.
#pragma once
#include <atomic>
#include <functional>

#include "platform/x11/GlibLoopThread.h"

namespace vorn {

class TSessionLockWatch {
public:
  // Without an announced session bus it watches nothing (a bus would be
  // started otherwise).
  TSessionLockWatch();
  ~TSessionLockWatch();
  TSessionLockWatch(const TSessionLockWatch&) = delete;
  TSessionLockWatch& operator=(const TSessionLockWatch&) = delete;

  bool Locked() const { return fActive[0].load() || fActive[1].load(); }

  // Called on the watch's thread; service indexes the two names watched.
  void Report(int service, bool active) { fActive[service].store(active); }
  // What a bus callback reports to.
  struct TReportTo {
    TSessionLockWatch* watch;
    int service;
  };

private:
  // On the bus thread: starts watching; returns how to stop.
  std::function<void()> Watch();

  std::atomic<bool> fActive[2] = {false, false};
  TReportTo fTargets[2] = {{this, 0}, {this, 1}};
  TGlibLoopThread fThread;  // last: it ends before the state it reports to
};

}  // namespace vorn
