#include "app/BackEndLink.h"

#include <QApplication>

#include "errors/ErrorGuard.h"

namespace vorn {

TBackEndLink::TBackEndLink(IBackEnd& backend, TKeyPipe& keys) : fBackend(backend), fKeys(keys) {
  // An open menu of ours holds the keyboard through Qt's own connection.
  backend.KnowOwnPopups([] { return QApplication::activePopupWidget() != nullptr; });
  WatchDescriptors();
  // Well inside the watchdog's patience.
  fAlive.setInterval(100);
  connect(&fAlive, &QTimer::timeout, this, Guarded([this] { fBackend.KeepAlive(); }));
  fAlive.start();
  fBackend.OnKeyboardLetGo([this] {
    WatchDescriptors();
    if (fLetGo) fLetGo();
  });
}

TBackEndLink::~TBackEndLink() { fBackend.OnKeyboardLetGo(nullptr); }

void TBackEndLink::WatchDescriptors() {
  fWatched.clear();
  for (int fd : fBackend.WatchedFds()) {
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, Guarded([this] { fBackend.Drain(); }));
    fWatched.push_back(std::move(notifier));
  }
}

TBackEndPorts TBackEndLink::Ports() {
  TBackEndPorts p;
  p.output = &fBackend.TextOutput();
  p.windows = &fBackend.Windows();
  p.keyboard = &fBackend.Keyboard();
  p.foreground = &fBackend.Foreground();
  p.keys = &fKeys;
  // After an engine tick the hold follows the policy, and events the tick's
  // own requests left waiting are handled.
  p.hold = &fBackend.Hold();
  return p;
}

}  // namespace vorn
