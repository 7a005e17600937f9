// The system facts Linux keeps in files, read for the error report. The file
// paths are parameters so that the parsing can be tried on samples.
#pragma once
#include <string>

namespace vorn {

std::string KernelLine();  // "System   : Linux <release> <version>, <machine>"
std::string DistributionLine(const std::string& osRelease = "/etc/os-release");
// From XDG_CURRENT_DESKTOP and XDG_SESSION_TYPE, and the toolkit's platform when there is one.
std::string DesktopLine(const std::string& toolkitPlatform = "");
std::string ProcessorLine(const std::string& cpuinfo = "/proc/cpuinfo");
std::string MemoryLine(const std::string& meminfo = "/proc/meminfo");

}  // namespace vorn
