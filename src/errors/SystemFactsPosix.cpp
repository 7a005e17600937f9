// The system facts on Linux: /proc, /etc/os-release, uname, the loader.
#include <link.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "common/VornCommon.h"
#include "errors/LinuxFacts.h"
#include "errors/SystemFacts.h"

namespace vorn {

namespace {

// Strips spaces and tabs at both ends; text that is all blank gives "". Example: "  vendor \t" →
// "vendor".
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// "key: value" or "key=value" lines; the first occurrence of a key counts.
std::map<std::string, std::string> ReadPairs(const std::string& path, char separator) {
  std::map<std::string, std::string> pairs;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t sep = line.find(separator);
    if (sep == std::string::npos) continue;
    // emplace leaves an existing key alone, which is why the first occurrence wins. Lines without
    // the separator are skipped.
    pairs.emplace(Trim(line.substr(0, sep)), Trim(line.substr(sep + 1)));
  }
  return pairs;
}

// Removes one pair of matching quotes; a lone or mismatched quote is left. Example: "\"Linux
// 1.0\"" → Linux 1.0.
std::string Unquote(const std::string& s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

std::string Or(const std::string& s, const char* fallback) { return s.empty() ? fallback : s; }

}  // namespace

std::string KernelLine() {
  struct utsname u {};
  // uname fills fixed arrays in u; if it fails, the line just says unknown.
  if (uname(&u) != 0) return "System   : unknown";
  return std::string("System   : ") + u.sysname + " " + u.release + " " + u.version + ", " + u.machine;
}

std::string DistributionLine(const std::string& osRelease) {
  auto pairs = ReadPairs(osRelease, '=');
  // PRETTY_NAME is preferred. Otherwise NAME and VERSION are joined, and Trim drops the space when
  // one is missing: NAME=Foo alone gives "Foo". operator[] inserts "" for absent keys.
  std::string name = Unquote(pairs["PRETTY_NAME"]);
  if (name.empty()) name = Trim(Unquote(pairs["NAME"]) + " " + Unquote(pairs["VERSION"]));
  return "Distribution: " + Or(name, "unknown");
}

std::string DesktopLine(const std::string& toolkitPlatform) {
  // getenv returns null for unset variables. A missing desktop shows "unknown", and an unset or
  // empty session type adds nothing.
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const char* session = std::getenv("XDG_SESSION_TYPE");
  std::string line = std::string("Desktop  : ") + Or(desktop ? desktop : "", "unknown");
  if (session && *session) line += std::string(" (") + session + ")";
  if (!toolkitPlatform.empty()) line += ", Qt platform " + toolkitPlatform;
  return line;
}

std::string ProcessorLine(const std::string& cpuinfo) {
  std::ifstream in(cpuinfo);
  std::map<std::string, std::string> first;  // the first processor's fields
  int processors = 0;
  std::string line;
  // Each "processor" line adds one to the count. emplace keeps the first value of every key, so
  // the fields describe the first processor block.
  while (std::getline(in, line)) {
    const size_t sep = line.find(':');
    if (sep == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, sep));
    if (key == "processor") ++processors;
    first.emplace(key, Trim(line.substr(sep + 1)));
  }
  // vendor_id is used when present; otherwise CPU implementer, then "unknown".
  const std::string vendor = Or(first.count("vendor_id") ? first["vendor_id"] : first["CPU implementer"], "unknown");
  std::string model = first["model name"];
  // Without a model name, Hardware and then Processor stand in.
  if (model.empty()) model = Or(first.count("Hardware") ? first["Hardware"] : first["Processor"], "unknown");
  std::string result = "Processor: " + vendor + ", " + model;
  // atof then lround rounds the reading: "2893.6" → 2894 MHz.
  if (first.count("cpu MHz")) result += ", " + std::to_string(std::lround(std::atof(first["cpu MHz"].c_str()))) + " MHz";
  result += ", " + std::to_string(processors) + (processors == 1 ? " processor" : " processors");
  // The flags the report names, in its order, by the kernel's names for them.
  std::string flags = " " + first["flags"] + " ";
  if (first["fdiv_bug"] == "yes") result += " [FDIV Bug]";
  static const std::pair<const char*, const char*> Named[] = {
      {"mmxext", "MMXex"}, {"mmx", "MMX"},     {"sse", "SSE"},     {"sse2", "SSE2"},          {"pni", "SSE3"},
      {"ssse3", "SSSE3"},  {"sse4_1", "SSE41"}, {"sse4_2", "SSE42"}, {"sse4a", "SSE4A"},       {"3dnowext", "3DNow!ex"},
      {"3dnow", "3DNow!"}, {"lm", "64 bits"},  {"nx", "DEP"}};
  // The table is scanned in its own order, so the names appear in that order whatever order the
  // kernel lists them in.
  for (const auto& [kernel, shown] : Named)
    if (flags.find(std::string(" ") + kernel + " ") != std::string::npos) result += std::string(" ") + shown;
  return result;
}

std::string MemoryLine(const std::string& meminfo) {
  auto pairs = ReadPairs(meminfo, ':');
  // Values are in kB. atoll reads the leading digits and stops at " kB", and integer division
  // truncates: 16318460 → 15936 MiB.
  const auto mib = [](const std::string& kib) { return std::to_string(std::atoll(kib.c_str()) / 1024); };
  // MemAvailable is preferred, with MemFree as the fallback.
  const std::string available = pairs.count("MemAvailable") ? pairs["MemAvailable"] : pairs["MemFree"];
  return "Memory   : " + mib(pairs["MemTotal"]) + " MiB; free " + mib(available) + " MiB";
}

std::vector<std::string> SystemLines() {
  // The order is kernel, distribution, desktop, processor, memory, then one toolkit line per
  // screen.
  TDisplayFacts display = DisplayFacts();
  std::vector<std::string> lines{KernelLine(), DistributionLine(), DesktopLine(display.platform), ProcessorLine(),
                                 MemoryLine()};
  for (std::string& screen : display.screens) lines.push_back(std::move(screen));
  return lines;
}

// The kernel's thread id, read with the gettid system call.
unsigned long CurrentThreadNumber() { return static_cast<unsigned long>(syscall(SYS_gettid)); }

std::vector<std::pair<uintptr_t, std::string>> LoadedModules() {
  std::vector<std::pair<uintptr_t, std::string>> modules;
  // The callback takes no captures so it can pass as a function pointer; the vector travels
  // through the data argument. Returning 0 keeps the iteration going.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // The base is the lowest PT_LOAD address, the load bias plus p_vaddr. Example: bias
        // 0x7f0000000000 with segments at 0x0 and 0x1000 → 0x7f0000000000. With no PT_LOAD segment
        // the base stays UINTPTR_MAX.
        uintptr_t base = UINTPTR_MAX;
        for (int i = 0; i < info->dlpi_phnum; ++i)
          if (info->dlpi_phdr[i].p_type == PT_LOAD)
            base = std::min<uintptr_t>(base, info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.empty()) {  // the program itself
          name = get_exe_path();
          // Used when get_exe_path gives nothing.
          if (name.empty()) name = "(program)";
        }
        static_cast<std::vector<std::pair<uintptr_t, std::string>>*>(data)->emplace_back(base, name);
        return 0;
      },
      &modules);
  return modules;
}

}  // namespace vorn
