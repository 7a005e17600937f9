#include "textmodel/PipeLookup.h"

#include "common/Errors.h"

namespace vorn {

void TPipeLookup::UseTable(std::shared_ptr<const TListTable> table) {
  fHash.clear();
  fTable = std::move(table);
}

void TPipeLookup::Clear() {
  fHash.clear();
  fTable.reset();
}

std::optional<std::string_view> TPipeLookup::Find(const std::string& name) const {
  if (fTable)
    if (auto value = fTable->Find(name)) return value;
  if (const auto it = fHash.find(name); it != fHash.end()) return std::string_view(it->second);
  return std::nullopt;
}

void TPipeLookup::Add(const TStringList& list) {
  for (const std::string& line : list.lines) {
    // Line by line, so the first faulty line is the one reported, as in one hash.
    if (const auto bar = line.find('|'); fTable && bar != std::string::npos && fTable->Find(line.substr(0, bar)))
      throw EDataErr("Error in data - duplicate: " + line.substr(0, bar));
    AddPipeLine(fHash, line, list.fileName);
  }
}

}  // namespace vorn
