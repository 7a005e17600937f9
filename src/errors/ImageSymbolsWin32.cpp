/*
 * Reads an image file's COFF symbol table into function starts sorted by rva, with their names
 * packed into one NUL-separated string, and looks addresses up by binary search. ImageSymbolsOf
 * builds one table per module base under a mutex; later Find calls only read that table.
 */
#include "errors/ImageSymbols.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "common/FileUtil.h"
#include "common/WinText.h"

namespace vorn {

namespace {

template <class T> bool ReadAt(const std::string& bytes, size_t offset, T& value) {
  // Checks in an order that cannot overflow: first that the offset lies within the data, then that
  // enough room is left after it.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

constexpr size_t kSymbolSize = 18;  // one COFF symbol record
constexpr uint16_t kFunctionType = 0x20;
constexpr uint8_t kExternal = 2, kStatic = 3;

}  // namespace

TImageSymbols TImageSymbols::FromImage(const std::string& bytes) {
  TImageSymbols table;
  uint32_t peOffset = 0, signature = 0;
  if (!ReadAt(bytes, 0x3C, peOffset) || !ReadAt(bytes, peOffset, signature) || signature != 0x00004550) return table;
  IMAGE_FILE_HEADER header{};
  if (!ReadAt(bytes, peOffset + 4, header) || header.PointerToSymbolTable == 0) return table;
  const size_t sectionsAt = peOffset + 4 + sizeof header + header.SizeOfOptionalHeader;
  std::vector<IMAGE_SECTION_HEADER> sections(header.NumberOfSections);
  for (size_t i = 0; i < sections.size(); ++i)
    if (!ReadAt(bytes, sectionsAt + i * sizeof(IMAGE_SECTION_HEADER), sections[i])) return table;
  const size_t symbolsAt = header.PointerToSymbolTable;
  // The string table starts right after the last 18-byte record, so checking that it lies within
  // the data also proves that every record does.
  const size_t stringsAt = symbolsAt + size_t{header.NumberOfSymbols} * kSymbolSize;
  if (stringsAt > bytes.size()) return table;
  for (size_t i = 0; i < header.NumberOfSymbols; ++i) {
    const size_t at = symbolsAt + i * kSymbolSize;
    char shortName[8];
    uint32_t value = 0;
    int16_t section = 0;
    uint16_t type = 0;
    uint8_t storage = 0, aux = 0;
    std::memcpy(shortName, bytes.data() + at, 8);
    ReadAt(bytes, at + 8, value), ReadAt(bytes, at + 12, section), ReadAt(bytes, at + 14, type);
    ReadAt(bytes, at + 16, storage), ReadAt(bytes, at + 17, aux);
    // Auxiliary records follow their symbol and are skipped so that they are never read as
    // symbols.
    i += aux;
    if (section <= 0 || static_cast<size_t>(section) > sections.size() || type != kFunctionType ||
        (storage != kExternal && storage != kStatic))
      continue;
    const IMAGE_SECTION_HEADER& s = sections[section - 1];
    if (!(s.Characteristics & IMAGE_SCN_CNT_CODE)) continue;
    std::string name;
    uint32_t zeros = 0, longName = 0;
    std::memcpy(&zeros, shortName, 4);
    // When a name's first four bytes are zero, it is stored in the string table at the offset held
    // in the next four bytes; otherwise up to eight bytes hold it inline, padded with NULs.
    if (zeros == 0) {
      std::memcpy(&longName, shortName + 4, 4);
      if (stringsAt + longName >= bytes.size()) continue;
      // The name runs to the next NUL, at the latest the terminator that std::string keeps after
      // its data.
      name = bytes.c_str() + stringsAt + longName;
    } else {
      name.assign(shortName, strnlen(shortName, 8));
    }
    table.fEntries.push_back({s.VirtualAddress + value, static_cast<uint32_t>(table.fNames.size())});
    table.fNames += name;
    table.fNames += '\0';
  }
  std::sort(table.fEntries.begin(), table.fEntries.end(),
            [](const TEntry& a, const TEntry& b) { return a.rva < b.rva; });
  return table;
}

TImageSymbols::TImageSymbols(const void* moduleBase) {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(static_cast<HMODULE>(const_cast<void*>(moduleBase)), path, MAX_PATH * 4);
  // A length of zero, or one that fills the buffer, means failure or a cut-off path, and the table
  // stays empty.
  if (n == 0 || n >= MAX_PATH * 4) return;
  try {
    *this = FromImage(ReadFileBytes(PathFromWide(std::wstring_view(path, n))));
  } catch (const std::exception&) {
    // An image that cannot be read names nothing.
  }
}

const char* TImageSymbols::Find(uintptr_t rva, uintptr_t& offset) const {
  // The last entry at or below rva.
  size_t lo = 0, hi = fEntries.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    // Finds the first entry above rva; the one before it is the nearest start at or below. With
    // starts 0x1000 and 0x1200, rva 0x1250 gives lo 2, the 0x1200 entry and offset 0x50.
    if (fEntries[mid].rva <= rva) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return nullptr;
  const TEntry& e = fEntries[lo - 1];
  offset = rva - e.rva;
  return fNames.c_str() + e.name;
}

const TImageSymbols& ImageSymbolsOf(const void* moduleBase) {
  static std::mutex lock;
  static std::map<const void*, TImageSymbols> tables;  // nodes never move
  std::lock_guard<std::mutex> guard(lock);
  auto it = tables.find(moduleBase);
  if (it == tables.end()) it = tables.emplace(moduleBase, TImageSymbols(moduleBase)).first;
  return it->second;
}

}  // namespace vorn
