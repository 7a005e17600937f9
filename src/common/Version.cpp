#include "common/Version.h"

#include <cstdio>

#ifndef VORN_VERSION_MAJOR
#define VORN_VERSION_MAJOR 0
#endif
#ifndef VORN_VERSION_MINOR
#define VORN_VERSION_MINOR 0
#endif
#ifndef VORN_VERSION_PATCH
#define VORN_VERSION_PATCH 0
#endif
#ifndef VORN_VERSION_TWEAK
#define VORN_VERSION_TWEAK 0
#endif

namespace vorn {

std::string GetVersionStr() {
  // "+ 0" keeps an empty definition (no fourth version number) compiling as 0.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", VORN_VERSION_MAJOR + 0, VORN_VERSION_MINOR + 0,
                VORN_VERSION_PATCH + 0, VORN_VERSION_TWEAK + 0);
  return buf;
}

}  // namespace vorn
