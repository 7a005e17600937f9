/*
 * Keeps one thread in a ptrace stop for the object's life: it is seized without a stop,
 * interrupted and waited on, then detached, which lets it run on.
 */
#include "PausedThread.h"

#include <sys/ptrace.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vorn::e2e {

TPausedThread::TPausedThread(pid_t tid) : fTid(tid) {
  if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0)
    throw std::runtime_error(std::string("cannot trace the thread: ") + std::strerror(errno));
  int status = 0;
  // A thread that is not its process's leader reports as a clone child, which waitpid sees only
  // with __WALL.
  if (ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0 || waitpid(tid, &status, __WALL) != tid) {
    ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
    throw std::runtime_error(std::string("cannot stop the thread: ") + std::strerror(errno));
  }
}

TPausedThread::~TPausedThread() { ptrace(PTRACE_DETACH, fTid, nullptr, nullptr); }

}  // namespace vorn::e2e
