// Counts how often a file is written while the test watches: each write
// that completes (closed after writing, or renamed into place) counts once.
#pragma once
#include <string>

namespace vorn::e2e {

class TFileWrites {
public:
  explicit TFileWrites(const std::string& path);
  ~TFileWrites();
  TFileWrites(const TFileWrites&) = delete;
  TFileWrites& operator=(const TFileWrites&) = delete;

  // The writes completed so far.
  int Count();

private:
  int fFd = -1;
  std::string fName;
  int fCount = 0;
};

}  // namespace vorn::e2e
