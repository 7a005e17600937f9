// A fresh folder for a headless run or a test, removed with everything in it
// afterwards.
#pragma once
#include <string>

namespace vorn {

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& path() const { return fPath; }  // ends with '/'
  std::string file(const std::string& name) const { return fPath + name; }
  // Writes bytes to name (no encoding, no line-end changes) and returns the path.
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

private:
  std::string fPath;
};

}  // namespace vorn
