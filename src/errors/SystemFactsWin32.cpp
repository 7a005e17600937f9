// The system facts on Windows: its version, the processor from the
// registry and the feature flags, memory, the loaded modules.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "common/WinText.h"
#include "errors/SystemFacts.h"

namespace vorn {

namespace {

// Reads a REG_SZ value under HKEY_LOCAL_MACHINE into 512 wide characters; size is given in bytes.
// Any failure gives "". Spaces are trimmed from both ends.
std::string RegistryText(const wchar_t* key, const wchar_t* value) {
  wchar_t text[512];
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return "";
  std::string result = Utf8FromWide(text);
  const size_t b = result.find_first_not_of(' ');
  return b == std::string::npos ? "" : result.substr(b, result.find_last_not_of(' ') - b + 1);
}

// The status is ignored, so a failed read leaves 0, which ProcessorLine takes as absent.
DWORD RegistryNumber(const wchar_t* key, const wchar_t* value) {
  DWORD number = 0, size = sizeof number;
  RegGetValueW(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_DWORD, nullptr, &number, &size);
  return number;
}

std::string Or(const std::string& s, const char* fallback) { return s.empty() ? fallback : s; }

std::string SystemLine() {
  // GetVersionEx answers what the program's manifest asks for; ntdll tells the truth.
  using TGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  using TWineVersion = const char*(CDECL*)();
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
  // The casts go through void* to turn the FARPROC into the typed pointer. A null result from
  // GetProcAddress skips the version numbers.
  const auto getVersion = reinterpret_cast<TGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  std::string line = "System   : Windows";
  // RtlGetVersion returns 0 on success; otherwise the line just says Windows. Example: "Windows
  // 10.0.N".
  if (getVersion && getVersion(&v) == 0)
    line += " " + std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + "." +
            std::to_string(v.dwBuildNumber);
  SYSTEM_INFO info{};
  // The native call reports the machine's architecture even for a 32-bit process on a 64-bit
  // system. Anything other than AMD64 or ARM64 shows as x86.
  GetNativeSystemInfo(&info);
  line += info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64   ? ", x86_64"
          : info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64 ? ", arm64"
                                                                        : ", x86";
  // wine_get_version is looked up in ntdll; when it is found, its text is appended.
  const auto wine = reinterpret_cast<TWineVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
  if (wine) line += std::string(", under Wine ") + wine();
  return line;
}

std::string EditionLine() {
  return "Edition  : " + Or(RegistryText(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"ProductName"), "unknown");
}

std::string ProcessorLine() {
  const wchar_t* key = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
  std::string line = "Processor: " + Or(RegistryText(key, L"VendorIdentifier"), "unknown") + ", " +
                     Or(RegistryText(key, L"ProcessorNameString"), "unknown");
  // A value of 0, whether read or left by a failed read, leaves the MHz out.
  if (const DWORD mhz = RegistryNumber(key, L"~MHz")) line += ", " + std::to_string(mhz) + " MHz";
  SYSTEM_INFO info{};
  // dwNumberOfProcessors is the logical processor count.
  GetSystemInfo(&info);
  const unsigned count = info.dwNumberOfProcessors;
  line += ", " + std::to_string(count) + (count == 1 ? " processor" : " processors");
  // The flags the report names, in its order.
  static const std::pair<DWORD, const char*> Named[] = {
      {PF_MMX_INSTRUCTIONS_AVAILABLE, "MMX"}, {PF_XMMI_INSTRUCTIONS_AVAILABLE, "SSE"},
      {PF_XMMI64_INSTRUCTIONS_AVAILABLE, "SSE2"}, {PF_SSE3_INSTRUCTIONS_AVAILABLE, "SSE3"},
      {36 /* PF_SSSE3_INSTRUCTIONS_AVAILABLE */, "SSSE3"}, {37 /* PF_SSE4_1_INSTRUCTIONS_AVAILABLE */, "SSE41"},
      {38 /* PF_SSE4_2_INSTRUCTIONS_AVAILABLE */, "SSE42"}, {PF_3DNOW_INSTRUCTIONS_AVAILABLE, "3DNow!"},
      {PF_NX_ENABLED, "DEP"}};
  // Each table entry is tested in turn, so present features are listed in the table's order.
  for (const auto& [feature, shown] : Named)
    if (IsProcessorFeaturePresent(feature)) line += std::string(" ") + shown;
  return line;
}

std::string MemoryLine() {
  MEMORYSTATUSEX m{};
  m.dwLength = sizeof m;
  if (!GlobalMemoryStatusEx(&m)) return "Memory   : unknown";
  // Shifting by 20 turns bytes into MiB: 17179869184 → 16384.
  return "Memory   : " + std::to_string(m.ullTotalPhys >> 20) + " MiB; free " + std::to_string(m.ullAvailPhys >> 20) +
         " MiB";
}

}  // namespace

// The lines run system, edition, an optional desktop line, processor, memory, then the screens.
// The desktop line appears only when the toolkit gave a platform.
std::vector<std::string> SystemLines() {
  TDisplayFacts display = DisplayFacts();
  std::vector<std::string> lines{SystemLine(), EditionLine()};
  if (!display.platform.empty()) lines.push_back("Desktop  : " + display.platform);
  lines.push_back(ProcessorLine());
  lines.push_back(MemoryLine());
  for (std::string& screen : display.screens) lines.push_back(std::move(screen));
  return lines;
}

std::vector<std::pair<uintptr_t, std::string>> LoadedModules() {
  std::vector<std::pair<uintptr_t, std::string>> modules;
  // A snapshot of the current process's modules; if it fails, the list is empty.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
  if (snapshot != INVALID_HANDLE_VALUE) {
    MODULEENTRY32W entry{};
    // dwSize must be set before Module32FirstW, or the walk fails.
    entry.dwSize = sizeof entry;
    // Runs until Module32NextW returns FALSE. The snapshot is closed afterwards.
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
      modules.emplace_back(reinterpret_cast<uintptr_t>(entry.modBaseAddr), PathFromWide(entry.szExePath));
    CloseHandle(snapshot);
  }
  return modules;
}

unsigned long CurrentThreadNumber() { return GetCurrentThreadId(); }

}  // namespace vorn
