// Stack traces for the error report: the return addresses of the stack,
// named by the image's symbols where it has them, and demangled.
#pragma once
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct TStackTrace {
  std::vector<void*> frames;  // return addresses, innermost first
  std::time_t taken = 0;
  bool empty() const { return frames.empty(); }
};

// The caller's stack; skip drops that many innermost frames besides this function's.
TStackTrace CaptureStack(int skip = 0);
// Return addresses into frames, innermost first (this function's own among
// them as the platform's walk gives it); how many. Safe in a throw hook.
int CaptureFrames(void** frames, int max);
// One line per frame: "[address] function+offset (module)"; a function the
// module does not export shows as "?? (module+offset)".
std::vector<std::string> DescribeStack(const TStackTrace& trace);
// The readable name of a mangled C++ symbol; other text comes back unchanged.
std::string Demangle(const std::string& symbol);
// A line as backtrace_symbols_fd writes it, "module(symbol+offset) [address]",
// with the symbol demangled; other lines come back unchanged.
std::string DemangleTraceLine(std::string_view line);

}  // namespace vorn
