// The layout of a list table file, shared by its reader and its writer:
// this header, then the pairs' text offsets (2 * count + 1), the index of
// each lookup the table answers (count entry numbers each: by name, then by
// value), then the text. Numbers are little-endian, as every build reads them.
#pragma once
#include <cstdint>

namespace vorn {

struct TListTableHeader {
  char magic[8];
  uint32_t version;
  uint32_t indexes;  // TListTableIndex bits
  uint32_t count;
  uint32_t textBytes;
  uint64_t sourceSize;  // the list's bytes it was built from
  uint64_t sourceHash;
  uint64_t bodyHash;  // everything after this header
};
static_assert(sizeof(TListTableHeader) == 48);

constexpr char kListTableMagic[8] = {'V', 'O', 'R', 'N', 'T', 'B', 'L', '1'};
constexpr uint32_t kListTableVersion = 1;

}  // namespace vorn
