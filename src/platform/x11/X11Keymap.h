// The live keyboard layout: what each key types without and with Shift in
// the current group, its virtual-key number, and which key types a given
// character. Rebuilt whenever the server's keymap changes.
#pragma once
#include <X11/Xlib.h>
#include <X11/XKBlib.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "keys/KeyLayout.h"
#include "platform/x11/X11VirtualKeys.h"

namespace vorn {

// How to produce one character on the keyboard as it is now.
struct TKeyStroke {
  unsigned keycode = 0;
  bool shift = false;  // Shift must be down for it (taking Caps Lock into account)
};

class TX11Keymap : public IKeyLayout {
public:
  static constexpr int MinKeycode = 8;
  static constexpr int MaxKeycode = 255;
  static constexpr int MaxGroups = 4;

  TX11Keymap() = default;
  ~TX11Keymap() override;
  TX11Keymap(const TX11Keymap&) = delete;
  TX11Keymap& operator=(const TX11Keymap&) = delete;

  // Reads the keymap and the keyboard state (two round trips).
  void Load(Display* dpy);
  // Group and locked modifiers from an XKB state notification.
  void SetState(int group, unsigned lockedMods);

  int Group() const { return fGroup.load(std::memory_order_relaxed); }
  unsigned LockedMods() const { return fLockedMods.load(std::memory_order_relaxed); }
  bool CapsLockOn() const { return (LockedMods() & LockMask) != 0; }

  bool IsKeycode(uint32_t keycode) const { return keycode >= MinKeycode && keycode <= MaxKeycode; }
  uint16_t VirtualKey(unsigned keycode) const;
  // The characters of a key in the current group (0 when none or outside UTF-16's
  // first plane): unshifted as the key queue wants it, and with Shift only.
  char16_t Char(unsigned keycode) const;
  char16_t ShiftedChar(unsigned keycode) const;
  // Alt, Meta, AltGr: key events while one of these is held are not the engine's.
  bool IsAltKey(unsigned keycode) const { return IsKeycode(keycode) && fKeys[keycode].isAlt; }
  // Shift, Ctrl, Alt, Super, AltGr (not the locking keys): typing must lift them.
  bool IsHeldModifier(unsigned keycode) const { return IsKeycode(keycode) && fKeys[keycode].isHeldModifier; }

  // The key and Shift state that type c now, if some key carries it on its
  // first two levels; keypad keys are used only when nothing else has it.
  std::optional<TKeyStroke> StrokeFor(char32_t c) const;
  // Changes with every load: the server's keymap may have changed meanwhile.
  uint64_t Generation() const { return fGeneration; }

  // Modifier masks as the current modifier map assigns them.
  unsigned NumLockMask() const { return fNumLockMask; }
  unsigned ShiftKeycode() const { return fShiftKeycode; }

  // IKeyLayout, for the key pipe: the keycode says more than the number.
  char16_t KeyChar(uint16_t, uint32_t scanCode) const override { return Char(scanCode); }
  char16_t KeyPlace(uint16_t, uint32_t scanCode) const override {
    return IsKeycode(scanCode) ? fKeys[scanCode].usPlace : 0;
  }

private:
  struct TKey {
    std::array<std::array<TKeysym, 2>, MaxGroups> syms{};  // per group, levels 0 and 1
    std::array<uint16_t, MaxGroups> vk{};
    int numGroups = 0;
    unsigned char groupInfo = 0;  // XKB out-of-range group handling
    char16_t usPlace = 0;  // the character at the key's position on a US keyboard
    bool isAlt = false;
    bool isHeldModifier = false;
  };

  int EffectiveGroup(const TKey& key) const;
  bool Translates(unsigned keycode, unsigned mods, TKeysym wanted) const;

  std::array<TKey, MaxKeycode + 1> fKeys{};
  XkbDescPtr fXkb = nullptr;
  std::atomic<int> fGroup{0};
  std::atomic<unsigned> fLockedMods{0};
  unsigned fNumLockMask = 0;
  unsigned fShiftKeycode = 0;
  uint64_t fGeneration = 0;
};

}  // namespace vorn
