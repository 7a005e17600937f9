// The built-in lists that make data builds into tables (vorn-listtables), and
// the lookups the text model asks each of.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/ListTable.h"

namespace vorn {

struct TBuiltInTable {
  std::string_view list;  // in a setting's lists folder
  uint32_t indexes;       // TListTableIndex bits
};

inline constexpr TBuiltInTable kBuiltInTables[] = {
    {"completions.lst", LTI_BY_NAME},
    {"completionsOptShift.lst", LTI_BY_VALUE},  // the keys that bring a word
    {"Chords2spl.lst", LTI_BY_NAME | LTI_BY_VALUE},  // the chord of a long form too
    {"Chords2spl-variants.lst", LTI_BY_NAME},
    {"ChordPrefixes.lst", LTI_BY_NAME},
};

constexpr uint32_t BuiltInTableIndexes(std::string_view list) {
  for (const TBuiltInTable& t : kBuiltInTables)
    if (t.list == list) return t.indexes;
  return 0;
}

}  // namespace vorn
