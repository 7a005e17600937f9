// The function names a Windows image carries in its COFF symbol table (a
// MinGW build keeps them unless it was stripped), looked up by address.
// Windows builds only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

class TImageSymbols {
public:
  TImageSymbols() = default;
  // Reads the table of the module loaded at base, from its file; a module
  // without one (a system library, a stripped image) names nothing.
  explicit TImageSymbols(const void* moduleBase);
  // Parses an image file's bytes; nothing on a file that is no image.
  static TImageSymbols FromImage(const std::string& bytes);

  // The function holding the address base+rva and how far into it; nullptr
  // when none is known. Allocates nothing, so a crash handler may call it.
  const char* Find(uintptr_t rva, uintptr_t& offset) const;
  bool empty() const { return fEntries.empty(); }

private:
  struct TEntry {
    uint32_t rva;
    uint32_t name;  // offset into fNames
  };
  std::vector<TEntry> fEntries;  // by rva
  std::string fNames;            // names, each ended by '\0'
};

// The table of a loaded module, read once for the whole process; the
// reference stays valid as long as the process runs.
const TImageSymbols& ImageSymbolsOf(const void* moduleBase);

}  // namespace vorn
