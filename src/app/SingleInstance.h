// One Vorn per user and display: a lock file in the user's runtime folder,
// and a local socket through which a second start asks the first to bring
// its options window forward. Two copies would both swallow the keys, so
// the display, not the program file, names the instance.
#pragma once
#include <QLocalServer>
#include <QObject>
#include <functional>
#include <string>

namespace vorn {

class TSingleInstance : public QObject {
public:
  // display: the X display name ("" reads $DISPLAY).
  explicit TSingleInstance(const std::string& display = "");
  ~TSingleInstance() override;

  // Takes the lock; false when another instance holds it. The lock goes
  // with the process, also when it crashes.
  bool Acquire();
  // Asks the instance holding the lock to come forward; false when it did
  // not answer within timeoutMs.
  bool SignalFirst(int timeoutMs = 5000);
  // From now on each later start runs onShow.
  void Listen(std::function<void()> onShow);

  const std::string& LockPath() const { return fLockPath; }
  const std::string& SocketPath() const { return fSocketPath; }

private:
  std::string fLockPath, fSocketPath;
  int fLockFd = -1;
  QLocalServer fServer;
};

}  // namespace vorn
