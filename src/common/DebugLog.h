// The debug log: lines written from any thread in numbered categories,
// drained by the log window.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// What each category of the log records. The numbers are kept: the log
// levels are stored by them, and the scenarios look for lines by them.
namespace logcat {
enum TLogCategory : int {
  TextSteps = 0,           // the text model's and the text output's steps, and errors
  Capitals = 2,            // the text model's capitalisation decisions
  KeyHook = 3,             // the keys the hook hears, and the back end's hold on the keyboard
  KeySteps = 4,            // the engine's key-by-key processing
  TypedChars = 5,          // the characters the engine follows as typed
  MapperProposals = 6,     // the keyboard checker's proposals and what it added
  Decisions = 9,           // chord lookups and the engine's decisions (modes, on and off)
  Scenarios = 10,          // the built-in scenarios' results
  MapperCoverage = 11,     // the keyboard checker's coverage report
  RawTyping = 12,          // the key combination the keyboard checker sees held
  Spare13 = 13,            // recorded from start and in developer mode; nothing writes it
  MapperInstructions = 14, // how to use the keyboard checker
  SentText = 15,           // the text typed into the focused application
  Spare16 = 16,            // recorded from start; nothing writes it
};
}  // namespace logcat

extern std::atomic<bool> LogEnabled;       // false at start
extern std::atomic<uint32_t> LogLevels;    // bit n = category n; StartLogLevels at start
constexpr uint32_t LogBit(int category) { return 1u << category; }
// The categories recorded before any switch is looked at.
constexpr uint32_t StartLogLevels = LogBit(logcat::MapperProposals) | LogBit(logcat::Scenarios) |
                                    LogBit(logcat::MapperCoverage) | LogBit(logcat::RawTyping) |
                                    LogBit(logcat::Spare13) | LogBit(logcat::Spare16);
// The categories developer mode (switch t) records besides the others.
constexpr uint32_t DeveloperLogLevels = LogBit(logcat::TextSteps) | LogBit(logcat::KeySteps) |
                                        LogBit(logcat::Decisions) | LogBit(logcat::MapperCoverage) |
                                        LogBit(logcat::Spare13) | LogBit(logcat::MapperInstructions) |
                                        LogBit(logcat::SentText);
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
