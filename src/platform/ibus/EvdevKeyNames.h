// The places of the character keys on a keyboard as Linux numbers them
// (evdev), by the XKB names the keysym translations take. IBus tells an
// engine the evdev code of each key, not the keymap it belongs to.
#pragma once

namespace vorn {

// The XKB name ("AC01") of the character key with this X keycode (the evdev
// code + 8); nullptr for the other keys.
const char* EvdevKeyName(unsigned xKeycode);

}  // namespace vorn
