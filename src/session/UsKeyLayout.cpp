/*
 * Answers US-layout lookups. UsKeyChar maps a key code to its unshifted character and ignores the
 * scan code. UsShiftedChar maps that character to what the same key gives with Shift.
 */
#include "session/UsKeyLayout.h"

#include "keys/VirtualKeys.h"

namespace vorn {

char16_t UsKeyChar(uint16_t code, uint32_t) {
  // Digit and letter keys have codes equal to their characters, so letters come back upper-case.
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return code;
  // Numpad0 and the nine codes after it give '0' to '9'; Numpad0 + 7 gives '7'.
  if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9) return static_cast<char16_t>('0' + code - vk::Numpad0);
  switch (code) {
    // These keys give their own code as their character.
    case vk::Back: case vk::Tab: case vk::Return: case vk::Escape: case vk::Space: return code;
    case vk::Multiply: return u'*';
    case vk::Add: return u'+';
    case vk::Subtract: return u'-';
    case vk::Decimal: return u'.';
    case vk::Divide: return u'/';
    case vk::Oem1: return u';';
    case vk::OemPlus: return u'=';
    case vk::OemComma: return u',';
    case vk::OemMinus: return u'-';
    case vk::OemPeriod: return u'.';
    case vk::Oem2: return u'/';
    case vk::Oem3: return u'`';
    case vk::Oem4: return u'[';
    case vk::Oem5: return u'\\';
    case vk::Oem6: return u']';
    case vk::Oem7: return u'\'';
    default: return 0;
  }
}

char16_t UsShiftedChar(char16_t c) {
  // Letters of either case give upper case.
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= u'A' && c <= u'Z') return c;
  constexpr char16_t kDigits[] = u")!@#$%^&*(";
  // A digit indexes the string, so '2' gives '@'.
  if (c >= u'0' && c <= u'9') return kDigits[c - u'0'];
  switch (c) {
    case 8: case 9: case 13: case 27: case u' ': return c;
    case u';': return u':';
    case u'=': return u'+';
    case u',': return u'<';
    case u'-': return u'_';
    case u'.': return u'>';
    case u'/': return u'?';
    case u'`': return u'~';
    case u'[': return u'{';
    case u'\\': return u'|';
    case u']': return u'}';
    case u'\'': return u'"';
    default: return 0;
  }
}

}  // namespace vorn
