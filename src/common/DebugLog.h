// The debug log: lines written from any thread in numbered categories,
// drained by the log window.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

extern std::atomic<bool> LogEnabled;       // false at start
extern std::atomic<uint32_t> LogLevels;    // bit n = category n; {6,10,11,12,13,16} at start
constexpr uint32_t LogBit(int category) { return 1u << category; }
inline bool LogWants(int category) {
  return LogEnabled.load(std::memory_order_relaxed) && category >= 0 && category <= 31 &&
         (LogLevels.load(std::memory_order_relaxed) & LogBit(category));
}
void DebugLog(std::string_view text, int category);
// printf-style; formats only when the category is recorded.
void DebugLogF(int category, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Moves the pending lines to the end of target; true when there were any.
bool FlushLog(std::vector<std::string>& target);
const char* BoolStr(bool b);  // "True" / "False"

}  // namespace vorn
