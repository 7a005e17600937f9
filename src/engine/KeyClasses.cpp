/*
 * Decides which 8-bit characters end a chord and are typed as they are, and picks the held-key
 * pseudo-character for a Shift key.
 */
#include "engine/KeyClasses.h"

#include "common/Utf8.h"

namespace vorn {

bool IsOtherPrintable(char32_t c) {
  if (c < 33 || c > 255) return false;
  if (c <= 38 || (c >= 40 && c <= 43) || c == 45 || (c >= 48 && c <= 58) || (c >= 60 && c <= 64))
    return true;
  if ((c >= 91 && c <= 96) || (c >= 123 && c <= 126) || c == 128) return true;
  if ((c >= 130 && c <= 140) || c == 142 || (c >= 145 && c <= 156) || c == 158 || c == 159) return true;
  return c >= 161 && !IsLatin1Letter(c);
}

char16_t ShiftPseudoChar(unsigned vk) {
  switch (vk) {
    case vk::LShift: return LeftShiftChar;
    case vk::RShift: return RightShiftChar;
    // Any other key, vk::Shift included, gets the sideless ShiftChar.
    default: return ShiftChar;
  }
}

}  // namespace vorn
