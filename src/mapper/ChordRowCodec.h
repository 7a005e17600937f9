// The compressed form of a typed-table row in vornMapper.ini: a text of
// '0' and '1' rewritten by a fixed chain of replace-all substitutions.
#pragma once
#include <string>

namespace vorn {

std::string EncodeChordRow(const std::string& row);
std::string DecodeChordRow(const std::string& text);

}  // namespace vorn
