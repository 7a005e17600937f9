// Stops one thread of another process while the object lives, the others
// going on: the engine's thread of vorn blocked, its input method's thread
// answering still. ptrace stops threads one by one, as no signal can.
#pragma once
#include <sys/types.h>

namespace vorn::e2e {

class TPausedThread {
public:
  // Throws when the thread cannot be stopped (not root, ptrace forbidden).
  explicit TPausedThread(pid_t tid);
  ~TPausedThread();
  TPausedThread(const TPausedThread&) = delete;
  TPausedThread& operator=(const TPausedThread&) = delete;

private:
  pid_t fTid;
};

}  // namespace vorn::e2e
