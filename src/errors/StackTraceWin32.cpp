// Stacks on Windows: the system's stack walk, named by each image's symbols.
#include <windows.h>

#include <cinttypes>
#include <cstdio>

#include "common/WinText.h"
#include "errors/ImageSymbols.h"
#include "errors/StackTrace.h"

namespace vorn {

namespace {

// FROM_ADDRESS makes the call treat the pointer as an address inside a module rather than a name.
// UNCHANGED_REFCOUNT means the handle needs no FreeLibrary. The handle stays null when no module
// holds the address.
HMODULE ModuleOf(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCWSTR>(address), &module);
  return module;
}

std::string ModuleName(HMODULE module) {
  wchar_t path[MAX_PATH * 4];
  // The call returns the number of characters copied, or 0 on failure, and failure gives an empty
  // name.
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH * 4);
  return n ? PathFromWide(std::wstring_view(path, n)) : std::string();
}

}  // namespace

int CaptureFrames(void** frames, int max) {
  // The first argument 0 skips no frames.
  return RtlCaptureStackBackTrace(0, static_cast<DWORD>(max), frames, nullptr);
}

std::vector<std::string> DescribeStack(const TStackTrace& trace) {
  std::vector<std::string> lines;
  for (void* frame : trace.frames) {
    char text[48];
    std::snprintf(text, sizeof text, "[%016" PRIxPTR "]", reinterpret_cast<uintptr_t>(frame));
    std::string line = text;
    // A return address points after the call; one byte back names the caller.
    const auto at = reinterpret_cast<uintptr_t>(frame) - 1;
    if (HMODULE module = ModuleOf(reinterpret_cast<const void*>(at))) {
      // A module handle is its base address, so rva is the offset into the image. Example: base
      // 0x140000000, frame 0x140001235 → at 0x140001234, rva 0x1234.
      const uintptr_t rva = at - reinterpret_cast<uintptr_t>(module);
      uintptr_t offset = 0;
      if (const char* name = ImageSymbolsOf(module).Find(rva, offset)) {
        // The lookup used at, one byte before the return address; the +1 makes the printed offset
        // count from the return address itself.
        std::snprintf(text, sizeof text, "+0x%" PRIxPTR, offset + 1);
        line += " " + Demangle(name) + text;
      } else {
        std::snprintf(text, sizeof text, "+0x%" PRIxPTR, rva + 1);
        line += std::string(" ?? (module") + text + ")";
      }
      line += " (" + ModuleName(module) + ")";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vorn
