// The program's version, as the build sets it.
#pragma once
#include <string>

namespace vorn {

std::string GetVersionStr();  // "%d.%d.%d.%d"

}  // namespace vorn
