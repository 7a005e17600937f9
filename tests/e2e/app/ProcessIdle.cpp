#include "ProcessIdle.h"

#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace vorn::e2e {

namespace {

// The state letter of /proc/PID/stat (R runs or waits for a processor, S
// sleeps); the command name before it may hold blanks, so read after its ')'.
std::optional<char> MainThreadState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
  return line[close + 2];
}

}  // namespace

bool WaitUntilIdle(pid_t pid, std::chrono::milliseconds timeout) {
  using namespace std::chrono_literals;
  constexpr int looks = 24;
  constexpr int busyAllowed = 3;  // the ticks of its timers
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    int busy = 0;
    for (int i = 0; i < looks && busy <= busyAllowed; ++i) {
      const std::optional<char> state = MainThreadState(pid);
      if (!state || *state == 'Z' || *state == 'X') return false;
      if (*state == 'R' || *state == 'D') ++busy;
      std::this_thread::sleep_for(15ms);
    }
    if (busy <= busyAllowed) return true;
  }
  return false;
}

}  // namespace vorn::e2e
