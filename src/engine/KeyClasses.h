// Character classes the engine decides by.
#pragma once

namespace vorn {

// Digits, ':' and the symbols other than ' , . / ; plus the upper half of
// the 8-bit range but its accented letters: keys that end a chord and are
// typed as they are.
bool IsOtherPrintable(char32_t c);
inline bool IsSentenceEnd(char32_t c) { return c == '!' || c == '.' || c == '?'; }
inline bool IsShiftVk(unsigned vk) { return vk == 16 || vk == 160 || vk == 161; }
inline bool IsCtrlVk(unsigned vk) { return vk == 17 || vk == 162 || vk == 163; }
// The pseudo-characters that stand for the Shift keys in the held-key table.
inline bool IsShiftPseudoChar(char32_t c) { return c == 16 || c == 14 || c == 15; }
char16_t ShiftPseudoChar(unsigned vk);

}  // namespace vorn
