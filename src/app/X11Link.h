// The X11 back end on Qt's event loop: its two connections are watched by
// socket notifiers on the main thread, a timer tells the watchdog that the
// loop goes round, and it serves the main form as its text output, window
// queries, keyboard state and foreground.
#pragma once
#include <QApplication>  // before Xlib, which defines Status
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>

#include "app/AppPorts.h"
#include "platform/x11/X11Backend.h"

namespace vorn {

class TX11Link : public QObject, public IForeground {
public:
  // keys: the pipe the back end gives its keys to.
  TX11Link(TX11Backend& backend, TKeyPipe& keys);
  ~TX11Link() override;
  TAppPorts Ports();
  // Called after the watchdog let the keyboard go because Vorn did not answer.
  void OnKeyboardLetGo(std::function<void()> callback) { fLetGo = std::move(callback); }

  uintptr_t ForegroundWindow() override;
  void GiveForegroundTo(uintptr_t window) override;

private:
  TX11Backend& fBackend;
  TKeyPipe& fKeys;
  QSocketNotifier fListen;
  QSocketNotifier fGrab;
  QTimer fAlive;
  std::function<void()> fLetGo;
};

}  // namespace vorn
