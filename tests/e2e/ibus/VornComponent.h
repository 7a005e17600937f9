// The IBus component vorn installs, written for a test: its <exec> starts
// the vorn under test, which leaves its process id in home/vorn.pid and its
// standard error in home/vorn.stderr.
#pragma once
#include <string>

namespace vorn::e2e {

// Writes folder/vorn.xml; binary is the vorn to start.
void WriteVornComponent(const std::string& folder, const std::string& home, const std::string& binary);
// A whole file's text ("" when there is none).
std::string FileText(const std::string& path);

}  // namespace vorn::e2e
