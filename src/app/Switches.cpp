/*
 * Turns command-line arguments into switch flags; unknown arguments are skipped.
 */
#include "app/Switches.h"

#include <cctype>

namespace vorn {

TSwitches ParseSwitches(const std::vector<std::string>& args) {
  TSwitches s;
  for (const std::string& a : args) {
    if (a == "--options") s.options = true;
    if (a == "--started-by-ibus") s.startedByIBus = true;
    // Only two-character arguments starting with '-' or '/' are short switches: "/M" sets mapper,
    // "-mx" sets nothing.
    if (a.size() != 2 || (a[0] != '-' && a[0] != '/')) continue;
    switch (std::tolower(static_cast<unsigned char>(a[1]))) {
      case 'm': s.mapper = true; break;
      case 't': s.test = true; break;
      case 'p': s.profiling = true; break;
      case 'c': s.scenarios = true; break;
      default: break;
    }
  }
  return s;
}

}  // namespace vorn
