// Facts about the system for the error report, each a finished report line.
// The file paths are parameters so that the parsing can be tried on samples.
#pragma once
#include <string>
#include <vector>

namespace vorn {

std::string KernelLine();  // "System   : Linux <release> <version>, <machine>"
std::string DistributionLine(const std::string& osRelease = "/etc/os-release");
std::string DesktopLine();  // from XDG_CURRENT_DESKTOP and XDG_SESSION_TYPE
std::string ProcessorLine(const std::string& cpuinfo = "/proc/cpuinfo");
std::string MemoryLine(const std::string& meminfo = "/proc/meminfo");
std::vector<std::string> DisplayLines();  // one per screen; none without a display
// The modules loaded now, by ascending base address: "[base] path".
std::vector<std::string> ModuleLines();

}  // namespace vorn
