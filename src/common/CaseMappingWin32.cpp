// Case mapping of one code point: the system's invariant (Unicode simple)
// case mapping, on the code point's UTF-16 units.
#include <windows.h>

#include "common/Utf8.h"

namespace vorn {

namespace {

char32_t Mapped(char32_t c, DWORD how) {
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  wchar_t in[2], out[4];
  int n = 1;
  if (c < 0x10000) {
    in[0] = static_cast<wchar_t>(c);
  } else {
    in[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    in[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    n = 2;
  }
  const int m = LCMapStringEx(LOCALE_NAME_INVARIANT, how, in, n, out, 4, nullptr, nullptr, 0);
  // One code point maps to one code point, or stays as it is.
  if (m == 1 && c < 0x10000) return out[0];
  if (m == 2 && out[0] >= 0xD800 && out[0] < 0xDC00)
    return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) + (out[1] - 0xDC00);
  return c;
}

}  // namespace

char32_t ToUpperCp(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  return Mapped(c, LCMAP_UPPERCASE);
}

char32_t ToLowerCp(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return Mapped(c, LCMAP_LOWERCASE);
}

}  // namespace vorn
