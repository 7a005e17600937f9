/*
 * Maps a whole file read-only through a file mapping object and a view; this is the Windows half
 * of TMappedFile.
 */
#include <windows.h>

#include "common/Errors.h"
#include "common/MappedFile.h"
#include "common/WinText.h"

namespace vorn {

TMappedFile::TMappedFile(const std::string& path) {
  // Others may read or replace the file while it is mapped; the view keeps its bytes.
  HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EDataErr("cannot open " + path + ": " + WinErrorText(GetLastError()));
  LARGE_INTEGER size{};
  // An empty file is refused here, since a mapping of zero length cannot be created.
  if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0) {
    CloseHandle(file);
    throw EDataErr("cannot read " + path + ": empty or unreadable");
  }
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  // The error is taken before CloseHandle can change it.
  const DWORD mapError = GetLastError();
  CloseHandle(file);  // the mapping keeps the file open
  if (!mapping) throw EDataErr("cannot map " + path + ": " + WinErrorText(mapError));
  // Offset and length zero map the whole file.
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (!view) {
    const DWORD viewError = GetLastError();
    // The destructor does not run after a throw, so the mapping is closed here.
    CloseHandle(mapping);
    throw EDataErr("cannot map " + path + ": " + WinErrorText(viewError));
  }
  fData = static_cast<const unsigned char*>(view);
  fSize = static_cast<size_t>(size.QuadPart);
  fMapping = mapping;
}

TMappedFile::~TMappedFile() {
  // The view is unmapped before the mapping object it came from is closed.
  if (fData) UnmapViewOfFile(fData);
  if (fMapping) CloseHandle(fMapping);
}

}  // namespace vorn
