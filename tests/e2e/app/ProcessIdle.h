// Whether a process has finished its work for now: its main thread sleeps
// (waits for events) nearly all the time. Vorn loads its lists after its
// window shows, seconds under the sanitizers and far longer with every core
// busy; a person starts typing once it is ready. Processor time would not
// tell: a starved process that has work gets little of it.
#pragma once
#include <sys/types.h>

#include <chrono>

namespace vorn::e2e {

// Waits until pid's main thread was found sleeping in nearly every look over
// a third of a second; false when it is still busy at timeout (or has gone).
bool WaitUntilIdle(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace vorn::e2e
