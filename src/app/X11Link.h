// The X11 back end on Qt's event loop: its two connections are watched by
// socket notifiers on the main thread, and it serves the main form as its
// text output, window queries, keyboard state and foreground.
#pragma once
#include <QApplication>  // before Xlib, which defines Status
#include <QObject>
#include <QSocketNotifier>

#include "app/AppPorts.h"
#include "keys/x11/X11Backend.h"

namespace vorn {

class TX11Link : public QObject, public IForeground {
public:
  explicit TX11Link(TX11Backend& backend);
  TAppPorts Ports();

  uintptr_t ForegroundWindow() override;
  void GiveForegroundTo(uintptr_t window) override;

private:
  TX11Backend& fBackend;
  QSocketNotifier fListen;
  QSocketNotifier fGrab;
};

}  // namespace vorn
