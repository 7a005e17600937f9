/*
 * Converts text between the program's UTF-8 and the UTF-16 that the Windows API uses, through the
 * Utf8 conversions. It also turns a Windows path or error code into UTF-8 text.
 */
#include "common/WinText.h"

#include <windows.h>

#include <algorithm>

#include "common/Utf8.h"

namespace vorn {

std::wstring WideFromUtf8(std::string_view text) {
  // On Windows, wchar_t is 16 bits wide, so each UTF-16 unit is copied unchanged.
  const std::u16string units = Utf8ToUtf16(text);
  return std::wstring(units.begin(), units.end());
}

std::string Utf8FromWide(std::wstring_view text) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::string PathFromWide(std::wstring_view path) {
  std::string utf8 = Utf8FromWide(path);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

std::string WinErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // FormatMessageW allocated the buffer, so it is released with LocalFree. A return of zero means
  // no text.
  std::string text = n ? Utf8FromWide(std::wstring_view(buffer, n)) : std::string();
  if (buffer) LocalFree(buffer);
  // Trailing line ends, spaces and a final period are trimmed off, and an empty result falls back
  // to "error" plus the code.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace vorn
