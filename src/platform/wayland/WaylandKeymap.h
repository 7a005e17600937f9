// The layout of the keyboard the compositor's grab speaks for, read with
// xkbcommon from the keymap it sends: each key's character without and with
// Shift, its virtual-key number, and the modifier masks that say whether a
// key belongs to the desktop (Alt, Super, AltGr) rather than to typing.
// Built once per keymap and never changed: threads share it read-only.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "keys/KeyLayout.h"

namespace vorn {

class TWaylandKeymap : public IKeyLayout {
public:
  static constexpr uint32_t MaxKeycode = 255;  // X keycodes: evdev code + 8
  static constexpr uint32_t EvdevOffset = 8;

  // Throws EBackEndUnavailable when xkbcommon cannot read the text.
  static std::shared_ptr<const TWaylandKeymap> FromText(const std::string& text);
  // The layout xkbcommon builds from the environment (XKB_DEFAULT_LAYOUT ...):
  // what Vorn's keyboard carries until the grab names the seat's.
  static std::shared_ptr<const TWaylandKeymap> FromNames(const std::string& layout = "");

  const std::string& Text() const { return fText; }
  uint16_t VirtualKey(uint32_t xKeycode) const { return Known(xKeycode) ? fKeys[xKeycode].vk : 0; }
  char16_t ShiftedChar(uint32_t xKeycode) const { return Known(xKeycode) ? fKeys[xKeycode].shifted : 0; }
  // Alt, Super, AltGr and the like: keys typed while one of these is down
  // are the desktop's shortcuts or the layout's third level.
  bool DesktopModifierKey(uint32_t xKeycode) const { return Known(xKeycode) && fKeys[xKeycode].desktopModifier; }
  uint32_t DesktopModifierMask() const { return fDesktopMask; }
  uint32_t CapsLockMask() const { return fCapsMask; }

  // IKeyLayout; the scan code is the X keycode.
  char16_t KeyChar(uint16_t, uint32_t xKeycode) const override { return Known(xKeycode) ? fKeys[xKeycode].plain : 0; }
  char16_t KeyPlace(uint16_t, uint32_t xKeycode) const override {
    return Known(xKeycode) ? fKeys[xKeycode].usPlace : 0;
  }

private:
  struct TKey {
    uint16_t vk = 0;
    char16_t plain = 0, shifted = 0, usPlace = 0;
    bool desktopModifier = false;
  };
  static bool Known(uint32_t xKeycode) { return xKeycode <= MaxKeycode; }

  std::string fText;
  std::array<TKey, MaxKeycode + 1> fKeys{};
  uint32_t fDesktopMask = 0, fCapsMask = 0;

  friend struct TKeymapReader;
};

}  // namespace vorn
