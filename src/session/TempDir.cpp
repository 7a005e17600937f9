#include "session/TempDir.h"

#include "common/FileUtil.h"

namespace vorn {

// Owns a fresh temporary folder named with the vorn-test- prefix and removes its whole tree on
// destruction. Files are read and written by name inside it.
TTempDir::TTempDir() : fPath(CreateTempFolder("vorn-test-")) {}

TTempDir::~TTempDir() { RemoveTree(fPath); }

std::string TTempDir::write(const std::string& name, const std::string& bytes) const {
  const std::string p = file(name);
  WriteFileAtomic(p, bytes);
  return p;
}

std::string TTempDir::read(const std::string& name) const { return ReadFileBytes(file(name)); }

}  // namespace vorn
