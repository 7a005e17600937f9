// Message boxes, shown through the shell.
#pragma once
#include <string>

namespace vorn {

// kind 0: OK, 1: OK and Cancel, 4 (with a caption only): Yes and No; any
// other kind is an EAssertion.
int WarnBox(const std::string& text, const std::string& caption = "", int kind = 0);
void InfoBox(const std::string& text);
int ErrorBox(const std::string& text);

}  // namespace vorn
