// Stacks on Linux: backtrace() and the dynamic symbol table.
#include "errors/StackTrace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cinttypes>
#include <cstdio>

namespace vorn {

int CaptureFrames(void** frames, int max) { return backtrace(frames, max); }

std::vector<std::string> DescribeStack(const TStackTrace& trace) {
  std::vector<std::string> lines;
  for (void* frame : trace.frames) {
    char address[24];
    std::snprintf(address, sizeof address, "[%016" PRIxPTR "]", reinterpret_cast<uintptr_t>(frame));
    std::string line = address;
    Dl_info info{};
    // A return address points after the call; one byte back names the caller.
    if (dladdr(static_cast<char*>(frame) - 1, &info) != 0) {
      const auto at = reinterpret_cast<uintptr_t>(frame);
      char offset[24];
      if (info.dli_sname) {
        std::snprintf(offset, sizeof offset, "+0x%" PRIxPTR, at - reinterpret_cast<uintptr_t>(info.dli_saddr));
        line += " " + Demangle(info.dli_sname) + offset;
      } else {
        // Not exported (static or in an anonymous namespace): the offset in
        // the module still finds it with addr2line.
        std::snprintf(offset, sizeof offset, "+0x%" PRIxPTR, at - reinterpret_cast<uintptr_t>(info.dli_fbase));
        line += std::string(" ?? (module") + offset + ")";
      }
      if (info.dli_fname) line += std::string(" (") + info.dli_fname + ")";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vorn
