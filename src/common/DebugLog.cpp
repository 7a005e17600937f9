// The debug log: lines written from any thread, drained by the log window.
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "common/DebugLog.h"

namespace vorn {

// Logging stays off until something sets this, and LogWants tests it before anything else.
std::atomic<bool> LogEnabled{false};
std::atomic<uint32_t> LogLevels{StartLogLevels};

namespace {

constexpr size_t kMaxPending = 10000;
constexpr const char* kOverflowLine = ">>>>>>>>>>> LOG OVERFLOW <<<<<<<<<<<<";

struct TPendingLog {
  std::mutex lock;
  std::vector<std::string> lines;
};

// A function-local static is built on first use, thread-safely, whatever order the globals are
// built in.
TPendingLog& Pending() {
  static TPendingLog log;
  return log;
}

void Record(std::string line) {
  TPendingLog& log = Pending();
  std::lock_guard<std::mutex> guard(log.lock);
  log.lines.push_back(std::move(line));
  // Nobody drains the log: keep memory bounded and say so.
  if (log.lines.size() > kMaxPending) {
    log.lines.clear();
    log.lines.emplace_back(kOverflowLine);
  }
}

}  // namespace

void DebugLog(std::string_view text, int category) {
  if (!LogWants(category)) return;
  Record(std::string(text));
}

void DebugLogF(int category, const char* fmt, ...) {
  if (!LogWants(category)) return;
  // Most lines fit in 256 bytes and are formatted once. A longer line is measured by the first
  // vsnprintf and formatted again from the copy, because args is spent by then.
  char small[256];
  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, fmt, args);
  va_end(args);
  std::string line;
  // A negative n, a format error, leaves line empty, and that empty line is still recorded.
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    line.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    // The extra byte takes the NUL that vsnprintf writes, and it is cut off afterwards; for n =
    // 300 the size goes 301, then 300.
    line.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(line.data(), line.size(), fmt, again);
    line.resize(static_cast<size_t>(n));
  }
  va_end(again);
  Record(std::move(line));
}

bool FlushLog(std::vector<std::string>& target) {
  TPendingLog& log = Pending();
  std::lock_guard<std::mutex> guard(log.lock);
  const bool any = !log.lines.empty();
  // Lines are moved rather than copied, and the clear under the same lock leaves the log empty for
  // the next writer.
  target.insert(target.end(), std::make_move_iterator(log.lines.begin()), std::make_move_iterator(log.lines.end()));
  log.lines.clear();
  return any;
}

const char* BoolStr(bool b) { return b ? "True" : "False"; }

}  // namespace vorn
