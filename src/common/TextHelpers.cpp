/*
 * Case toggling and the whole-word test walk the text code point by code point, and the common
 * prefix is counted in code points too.
 */
#include "common/TextHelpers.h"

#include "common/Utf8.h"

namespace vorn {

std::string ToggleCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&out](char32_t c) {
    // A point with an upper form becomes it, and anything else becomes its lower form: a gives A,
    // A gives a.
    const char32_t upper = ToUpperCp(c);
    AppendUtf8(out, upper != c ? upper : ToLowerCp(c));
  });
  return out;
}

int CommonPrefixLen(std::string_view a, std::string_view b) {
  return static_cast<int>(Utf8CommonPrefixLen(a, b));
}

bool IsWholeWord(std::string_view text) {
  bool whole = true;
  ForEachCodePoint(text, [&whole](char32_t c) {
    // Code points 192 to 255 pass, except 247.
    if (c > 255) return;  // letters of other scripts
    const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         c == '\'' || c == '-' || (c >= 192 && c != 247);
    if (!allowed) whole = false;
  });
  return whole;
}

}  // namespace vorn
