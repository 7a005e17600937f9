// The characters of the keys on the keyboard layout of the window in front
// (each thread of Windows has its own), and Shift and Caps Lock as the
// engine asks about them. Nothing here touches a dead key being composed.
#pragma once
#include <windows.h>

#include "engine/EnginePorts.h"
#include "keys/KeyLayout.h"

namespace vorn {

// The chord key at a scan code's place on a US keyboard (set 1, as the
// hook reports it); 0 for a place without one.
char16_t UsPlaceOfScanCode(uint32_t scanCode);

// The character of vk without modifiers as MapVirtualKeyEx gives it (dead
// keys flagged in the top bit), letters lower-cased; 0 when none.
char16_t KeyCharFromMapped(uint16_t vk, UINT mapped);

class TWin32KeyLayout : public IKeyLayout, public IKeyboardState {
public:
  // IKeyLayout, asked on the hook's thread for every key.
  char16_t KeyChar(uint16_t vk, uint32_t scanCode) const override;
  char16_t KeyPlace(uint16_t vk, uint32_t scanCode) const override;
  // IKeyboardState, asked on the engine's thread.
  char16_t ShiftedChar(const TKeyPress& key) override;
  bool CapsLockOn() override;

private:
  static HKL ForegroundLayout();
};

}  // namespace vorn
