// Where the system keeps the user's folders and the running program; each
// platform answers in its own unit. Paths are UTF-8 with '/' and end with '/'.
#pragma once
#include <string>

namespace vorn {

inline std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string UserConfigBase();       // the roaming application-data folder
std::string UserDocumentsFolder();  // the user's documents
// The program folder (data/, docs/) of an installed Vorn.
std::string InstalledDataFolder();

}  // namespace vorn
