// The keys IBus asks the engine about, given to the key pipe; and the
// layout as those keys show it. IBus names each key twice: by its place
// (the evdev code) and by what the layout makes of it with the modifiers
// held (the keysym), so the unshifted character of a key is learnt from
// the keys as they come.
#pragma once
#include <array>
#include <cstdint>

#include "engine/EnginePorts.h"
#include "keys/KeyLayout.h"
#include "keys/KeyPipe.h"

namespace vorn {

class TIBusKeyIntake : public IKeyLayout, public IKeyboardState {
public:
  // sink must outlive the intake.
  explicit TIBusKeyIntake(IKeySink& sink) : fSink(sink) {}

  // One process-key-event: keyval and state as IBus gives them, keycode the
  // evdev code. True when the engine keeps the key from the application.
  bool KeyEvent(uint32_t keyval, uint32_t keycode, uint32_t state);

  // IKeyLayout; the scan code is the X keycode (evdev code + 8).
  char16_t KeyChar(uint16_t vk, uint32_t scanCode) const override;
  char16_t KeyPlace(uint16_t vk, uint32_t scanCode) const override;
  // IKeyboardState
  char16_t ShiftedChar(const TKeyPress& key) override;
  bool CapsLockOn() override { return fCapsOn; }

private:
  // The keysyms seen on a key, 0 until seen.
  struct TKeySyms {
    uint32_t plain = 0;
    uint32_t shifted = 0;
  };
  // A Shift or Ctrl key as the pipe last heard it.
  struct THeldModifier {
    uint32_t mask = 0;  // its bit in IBus's state, 0 while up
    uint16_t vk = 0;
  };
  static constexpr uint32_t MaxKeycode = 255;

  void Learn(uint32_t xKeycode, uint32_t keyval, uint32_t state);
  void FollowHeldModifiers(uint32_t xKeycode, uint32_t keyval, uint16_t vk, bool isUp);
  void ReleaseLostModifiers(uint32_t state);
  bool CtrlHeardDown() const;

  IKeySink& fSink;
  std::array<TKeySyms, MaxKeycode + 1> fKeys{};
  std::array<THeldModifier, MaxKeycode + 1> fHeld{};
  bool fCapsOn = false;
};

}  // namespace vorn
