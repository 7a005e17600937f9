// The US keyboard layout, for tests and headless tools: what a back end's
// character lookup answers on a US keyboard.
#pragma once
#include <cstdint>

namespace vorn {

// The character of a key without modifiers, as the key queue's lookup
// (letters upper-case, as the platform gives them); 0 for keys without one.
char16_t UsKeyChar(uint16_t vk, uint32_t scanCode);
// The character of the same key with Shift ('a' -> 'A', '1' -> '!', ';' -> ':');
// Space and the control characters stay as they are; 0 for anything else.
char16_t UsShiftedChar(char16_t unshifted);

}  // namespace vorn
