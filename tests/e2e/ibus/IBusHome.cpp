/*
 * Creates a fresh private folder under /tmp holding an IBus session's subfolders.
 */
#include "IBusHome.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

namespace vorn::e2e {

std::string NewIBusHome(const std::string& name) {
  std::string pattern = "/tmp/" + name + "-XXXXXX";
  // An empty path means the folder could not be created.
  if (!mkdtemp(pattern.data())) return "";
  for (const char* dir : {"/config/Vorn", "/run", "/cache", "/components"})
    std::filesystem::create_directories(pattern + dir);
  chmod((pattern + "/run").c_str(), 0700);
  return pattern;
}

}  // namespace vorn::e2e
