#include "app/X11Link.h"

#include "errors/ErrorGuard.h"

namespace vorn {

TX11Link::TX11Link(TX11Backend& backend, TKeyPipe& keys)
    : fBackend(backend),
      fKeys(keys),
      fListen(backend.ListenFd(), QSocketNotifier::Read),
      fGrab(backend.GrabFd(), QSocketNotifier::Read) {
  // An open menu of ours holds the keyboard through Qt's own connection.
  backend.KnowOwnPopups([] { return QApplication::activePopupWidget() != nullptr; });
  for (QSocketNotifier* n : {&fListen, &fGrab})
    connect(n, &QSocketNotifier::activated, this, Guarded([this] {
              fBackend.Drain();
            }));
  // Well inside the watchdog's patience.
  fAlive.setInterval(100);
  connect(&fAlive, &QTimer::timeout, this, Guarded([this] { fBackend.KeepAlive(); }));
  fAlive.start();
  fBackend.OnCutOff([this] {
    fGrab.setSocket(fBackend.GrabFd());
    fGrab.setEnabled(true);
    if (fLetGo) fLetGo();
  });
}

TX11Link::~TX11Link() { fBackend.OnCutOff(nullptr); }

TAppPorts TX11Link::Ports() {
  TAppPorts p;
  p.output = &fBackend.TextOutput();
  p.windows = &fBackend.WindowQueries();
  p.keyboard = &fBackend.KeyboardState();
  p.foreground = this;
  p.keys = &fKeys;
  // After an engine tick the grabs follow the policy, and events the tick's
  // own requests left in Xlib's queue are handled.
  p.hold = &fBackend;
  return p;
}

uintptr_t TX11Link::ForegroundWindow() { return fBackend.WindowQueries().ForegroundWindow(); }

void TX11Link::GiveForegroundTo(uintptr_t window) {
  fBackend.WindowQueries().GiveForegroundTo(static_cast<Window>(window));
}

}  // namespace vorn
