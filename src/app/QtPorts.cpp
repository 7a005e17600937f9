#include "app/QtPorts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>

namespace vorn {

void TQtPump::Pump() { QCoreApplication::processEvents(); }

void WaitWithEvents(uint32_t ms) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
  loop.exec();
}

uint32_t TickCountMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vorn
