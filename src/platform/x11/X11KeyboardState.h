// Shift and Caps Lock as the engine asks about them, from the live keymap.
#pragma once
#include "engine/EnginePorts.h"
#include "platform/x11/X11Keymap.h"

namespace vorn {

class TX11KeyboardState : public IKeyboardState {
public:
  explicit TX11KeyboardState(const TX11Keymap& keymap) : fKeymap(keymap) {}
  char16_t ShiftedChar(const TKeyPress& key) override { return fKeymap.ShiftedChar(key.scanCode); }
  bool CapsLockOn() override { return fKeymap.CapsLockOn(); }

private:
  const TX11Keymap& fKeymap;
};

}  // namespace vorn
