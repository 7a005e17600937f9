#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "common/Errors.h"
#include "errors/ErrorGuard.h"

namespace vorn {

namespace {

constexpr char Request[] = "show\n";

std::string RuntimeDir() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg == '/') return xdg;
  // No runtime folder: a private one in /tmp, refused when someone else owns it.
  const std::string dir = "/tmp/vorn-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  struct stat st{};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
    throw EFileError("The folder " + dir + " is not Vorn's own");
  return dir;
}

std::string InstanceName(std::string display) {
  if (display.empty()) {
    const char* env = std::getenv("DISPLAY");
    display = env ? env : "";
  }
  std::string name = "vorn-";
  for (char c : display) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace

TSingleInstance::TSingleInstance(const std::string& display) {
  const std::string base = RuntimeDir() + "/" + InstanceName(display);
  fLockPath = base + ".lock";
  fSocketPath = base + ".socket";
}

TSingleInstance::~TSingleInstance() {
  if (fLockFd < 0) return;
  fServer.close();
  close(fLockFd);
}

bool TSingleInstance::Acquire() {
  // Close-on-exec: programs Vorn starts (a browser, an editor) must not hold the lock.
  fLockFd = open(fLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fLockFd < 0) throw EFileError("Cannot open the lock file " + fLockPath);
  if (flock(fLockFd, LOCK_EX | LOCK_NB) == 0) return true;
  close(fLockFd);
  fLockFd = -1;
  return false;
}

bool TSingleInstance::SignalFirst(int timeoutMs) {
  // The first instance may still be starting: try until it listens.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(fSocketPath));
    if (socket.waitForConnected(500)) {
      socket.write(Request);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.waitForReadyRead(1000);  // the first answers once it has come forward
      return sent;
    }
    QThread::msleep(100);
  }
  return false;
}

void TSingleInstance::Listen(std::function<void()> onShow) {
  // Holding the lock, a socket file left by a crashed instance is stale.
  QLocalServer::removeServer(QString::fromStdString(fSocketPath));
  fServer.setSocketOptions(QLocalServer::UserAccessOption);
  if (!fServer.listen(QString::fromStdString(fSocketPath)))
    throw EFileError("Cannot listen on " + fSocketPath + ": " + fServer.errorString().toStdString());
  connect(&fServer, &QLocalServer::newConnection, this, Guarded([this, onShow] {
    while (QLocalSocket* socket = fServer.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, Guarded([socket, onShow] {
                if (!socket->readAll().contains('\n')) return;
                onShow();
                socket->write("ok\n");
                socket->flush();
              }));
    }
  }));
}

}  // namespace vorn
