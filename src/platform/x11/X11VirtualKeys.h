// Translation between X keysyms, characters and the Windows virtual-key
// numbers the engine works with.
#pragma once
#include <cstdint>

namespace vorn {

using TKeysym = unsigned long;

// The character a keysym types; 0 when it types none (dead keys, function
// keys, modifiers). Backspace, Tab, Enter and Escape give 8, 9, 13 and 27;
// Delete gives 0, so it never counts as a printable key.
char32_t KeysymToChar(TKeysym keysym);
// The same as one UTF-16 unit; 0 beyond the first plane.
char16_t KeysymToChar16(TKeysym keysym);
// The keysym that types a character (0 when there is none).
TKeysym CharToKeysym(char32_t c);

// The virtual-key number of a key from its unshifted keysym and its XKB key
// name (the physical position, e.g. "AC01"; may be empty). Characters keep
// their Windows numbers whatever the layout; keys whose character has no
// Windows number get the number of their position on a US keyboard. 0 when
// the key has none.
uint16_t VirtualKeyOf(TKeysym level0, const char* keyName);

// Alt, Meta, Super, Hyper, AltGr (ISO_Level3_Shift) and Mode_switch: keys
// for the desktop's shortcuts and the layout's third level, not for typing.
bool IsDesktopModifierKeysym(TKeysym keysym);

// The unshifted character at a key's position (its XKB key name, at most four
// characters, not necessarily ended by a NUL) on a US keyboard; 0 for a key
// that has no character there.
char16_t UsCharAtKey(const char* keyName);

}  // namespace vorn
