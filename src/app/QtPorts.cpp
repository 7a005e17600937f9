/*
 * Pumps pending Qt events for the engine, and waits by running a nested event loop.
 */
#include "app/QtPorts.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace vorn {

void TQtPump::Pump() { QCoreApplication::processEvents(); }

void WaitWithEvents(uint32_t ms) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace vorn
