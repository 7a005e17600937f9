// The engine's timer and message pump on Qt's event loop.
#pragma once
#include <QTimer>

#include "engine/EnginePorts.h"

namespace vorn {

class TQtTimer : public ITimer {
public:
  explicit TQtTimer(QTimer& timer) : fTimer(timer) {}
  void Start() override { fTimer.start(); }
  void Stop() override { fTimer.stop(); }
  bool Enabled() const override { return fTimer.isActive(); }

private:
  QTimer& fTimer;
};

class TQtPump : public IMessagePump {
public:
  void Pump() override;
};

// Lets the event loop run for ms milliseconds: timers fire, keys arrive.
void WaitWithEvents(uint32_t ms);

}  // namespace vorn
