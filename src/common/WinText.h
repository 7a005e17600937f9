// Text at the Windows API: the program keeps UTF-8, Windows takes UTF-16.
// Windows builds only.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// A path as the program keeps it: UTF-8 with forward slashes, which every
// file function of Windows takes as well.
std::string PathFromWide(std::wstring_view path);
// The system's text for an error code of GetLastError.
std::string WinErrorText(unsigned long code);

}  // namespace vorn
