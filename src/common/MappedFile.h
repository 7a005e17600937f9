// A whole file mapped read-only into memory: large built-in data is read in
// place, and its pages are shared and loaded only as they are used.
#pragma once
#include <cstddef>
#include <string>

namespace vorn {

class TMappedFile {
public:
  // Throws EDataErr naming the file when it cannot be opened or mapped.
  explicit TMappedFile(const std::string& path);
  ~TMappedFile();
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  const unsigned char* data() const { return fData; }
  size_t size() const { return fSize; }

private:
  const unsigned char* fData = nullptr;
  size_t fSize = 0;
  void* fMapping = nullptr;  // Windows keeps a mapping object besides the view
};

}  // namespace vorn
