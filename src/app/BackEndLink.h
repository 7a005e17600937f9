// A back end on Qt's event loop: its descriptors are watched by socket
// notifiers on the main thread, a timer tells it every 100 ms that the loop
// goes round, and it serves the main form as its ports.
#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EnginePorts.h"

namespace vorn {

class TBackEndLink : public QObject {
public:
  // keys: the pipe the back end gives its keys to.
  TBackEndLink(IBackEnd& backend, TKeyPipe& keys);
  ~TBackEndLink() override;
  TBackEndPorts Ports();
  // Called after the back end let the keyboard go because Vorn did not answer.
  void OnKeyboardLetGo(std::function<void()> callback) { fLetGo = std::move(callback); }

private:
  void WatchDescriptors();

  IBackEnd& fBackend;
  TKeyPipe& fKeys;
  std::vector<std::unique_ptr<QSocketNotifier>> fWatched;
  QTimer fAlive;
  std::function<void()> fLetGo;
};

}  // namespace vorn
