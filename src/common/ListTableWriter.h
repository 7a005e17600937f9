// Builds the table of a pipe list (make data runs it through vorn-listtables).
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// The table file's bytes for the list at listPath, answering the lookups in
// indexes (TListTableIndex bits): the pairs of its cleaned lines, as loading
// the list reads them. A list that would not load (a line without '|' or a
// duplicate name where names are indexed) throws the same EDataErr.
std::string BuildListTable(const std::string& listPath, uint32_t indexes);
// The same, written beside the list (ListTablePath).
void WriteListTable(const std::string& listPath, uint32_t indexes);

}  // namespace vorn
