// Small helpers on the user's text: case toggling, common prefix, the
// whole-word test of the add-word dialog.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

std::string ToggleCase(std::string_view text);
int CommonPrefixLen(std::string_view a, std::string_view b);  // code points
bool IsWholeWord(std::string_view text);

}  // namespace vorn
