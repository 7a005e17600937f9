// Character classes the engine decides by.
#pragma once

#include "keys/VirtualKeys.h"

namespace vorn {

// The pseudo-characters that stand for the Shift keys in the held-key table
// (below the printable range, where no key's character falls).
constexpr char16_t LeftShiftChar = 14;
constexpr char16_t RightShiftChar = 15;
constexpr char16_t ShiftChar = 16;  // a Shift key that says neither side

// Digits, ':' and the symbols other than ' , . / ; plus the upper half of
// the 8-bit range but its accented letters: keys that end a chord and are
// typed as they are.
bool IsOtherPrintable(char32_t c);
// Fix Case capitalises ASCII letters only.
inline char32_t UpperAscii(char32_t c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }
inline bool IsSentenceEnd(char32_t c) { return c == '!' || c == '.' || c == '?'; }
inline bool IsShiftVk(unsigned vk) { return vk == vk::Shift || vk == vk::LShift || vk == vk::RShift; }
inline bool IsCtrlVk(unsigned vk) { return vk == vk::Control || vk == vk::LControl || vk == vk::RControl; }
inline bool IsShiftPseudoChar(char32_t c) { return c == ShiftChar || c == LeftShiftChar || c == RightShiftChar; }
char16_t ShiftPseudoChar(unsigned vk);

}  // namespace vorn
