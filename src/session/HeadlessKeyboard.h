// Keyboard state of a US keyboard with a settable Caps Lock; keys are
// known by their scan code, which the headless hook sets to the vk.
#pragma once
#include "engine/EnginePorts.h"

namespace vorn {

class THeadlessKeyboard : public IKeyboardState {
public:
  char16_t ShiftedChar(const TKeyPress& key) override;
  bool CapsLockOn() override { return capsLock; }

  bool capsLock = false;
};

}  // namespace vorn
