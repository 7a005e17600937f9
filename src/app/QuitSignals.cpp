/*
 * Turns SIGTERM, SIGINT and SIGHUP into a normal Qt exit through a self-pipe. The handler only
 * writes a byte, and a notifier on the read end drains the pipe and quits the event loop outside
 * signal context.
 */
#include "app/QuitSignals.h"

#include <QCoreApplication>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "errors/ErrorGuard.h"

namespace vorn {

namespace {

int gPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
}

}  // namespace

TQuitSignals::TQuitSignals() {
  // Without a pipe no handler is installed, so the signals keep their default action.
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  fNotifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
  connect(fNotifier.get(), &QSocketNotifier::activated, this, Guarded([] {
            char buf[16];
            while (read(gPipe[0], buf, sizeof buf) > 0) {
            }
            QCoreApplication::exit(0);
          }));
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

TQuitSignals::~TQuitSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
  fNotifier.reset();
  for (int& fd : gPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace vorn
