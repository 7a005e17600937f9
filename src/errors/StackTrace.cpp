/*
 * Captures the current stack and turns raw symbol text into readable C++ names. CaptureStack
 * copies return addresses from the platform's CaptureFrames into a time-stamped TStackTrace.
 * Demangle and DemangleTraceLine rewrite mangled names, and leave any text they cannot parse as it
 * was.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "errors/StackTrace.h"

namespace vorn {

TStackTrace CaptureStack(int skip) {
  void* frames[64];
  const int count = CaptureFrames(frames, 64);
  TStackTrace trace;
  trace.taken = std::time(nullptr);
  // The loop starts at index 1 + skip, so it drops the first captured entry and then skip more.
  // Example: count 10, skip 1 → entries 2..9, 8 frames.
  for (int i = 1 + skip; i < count; ++i) trace.frames.push_back(frames[i]);
  return trace;
}

std::string Demangle(const std::string& symbol) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, and unique_ptr frees it with std::free. A nonzero
  // status, such as for a plain C name, returns the input unchanged.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : symbol;
}

std::string DemangleTraceLine(std::string_view line) {
  const size_t open = line.find('(');
  const size_t plus = line.find('+', open == std::string_view::npos ? 0 : open);
  const size_t close = line.find(')', open == std::string_view::npos ? 0 : open);
  // Example: "m.so(_Z3fooi+0x1a) [0x4005d0]" becomes "m.so(foo(int)+0x1a) [0x4005d0]". With no '('
  // or ')', with the '+' after ')' or missing (npos > close), or with an empty symbol "(+0x1a)",
  // the line comes back as is.
  if (open == std::string_view::npos || close == std::string_view::npos || plus > close || plus == open + 1)
    return std::string(line);
  const std::string symbol(line.substr(open + 1, plus - open - 1));
  return std::string(line.substr(0, open + 1)) + Demangle(symbol) + std::string(line.substr(plus));
}

}  // namespace vorn
