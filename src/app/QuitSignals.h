// SIGTERM, SIGINT and SIGHUP (the session ending, kill, Ctrl+C in the
// terminal) end Vorn as File > Exit does, so that what changed is saved.
#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace vorn {

class TQuitSignals : public QObject {
public:
  TQuitSignals();
  ~TQuitSignals() override;

private:
  std::unique_ptr<QSocketNotifier> fNotifier;
};

}  // namespace vorn
