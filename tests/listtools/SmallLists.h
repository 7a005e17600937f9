// A data folder of small lists for the list tools' tests: every file the
// chorded setting reads, empty unless given.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "session/TempDir.h"

namespace vorn {

class TSmallLists {
public:
  // files: list file name -> its lines (after a comment header).
  explicit TSmallLists(const std::map<std::string, std::vector<std::string>>& files);
  std::string dataDir() const { return fDir.path() + "data"; }

private:
  TTempDir fDir;
};

}  // namespace vorn
