#include "platform/ibus/IBusKeyIntake.h"

#include <ibus.h>

#include "platform/ibus/EvdevKeyNames.h"
#include "platform/x11/X11VirtualKeys.h"

namespace vorn {

namespace {

constexpr uint32_t EvdevToXKeycode = 8;

// Alt, AltGr, Super and the like: the desktop's shortcuts and the layout's
// third level. The engine never hears them, nor any key typed while one is held.
constexpr uint32_t DesktopModifiers =
    IBUS_MOD1_MASK | IBUS_MOD4_MASK | IBUS_MOD5_MASK | IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK;

char16_t ToChar16(char32_t c) { return c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF) ? char16_t(c) : 0; }

uint32_t ModifierMask(uint32_t keyval) {
  switch (keyval) {
    case IBUS_KEY_Shift_L: case IBUS_KEY_Shift_R: return IBUS_SHIFT_MASK;
    case IBUS_KEY_Control_L: case IBUS_KEY_Control_R: return IBUS_CONTROL_MASK;
    default: return 0;
  }
}

}  // namespace

void TIBusKeyIntake::Learn(uint32_t xKeycode, uint32_t keyval, uint32_t state) {
  TKeySyms& key = fKeys[xKeycode];
  const uint32_t lower = ibus_keyval_to_lower(keyval), upper = ibus_keyval_to_upper(keyval);
  // A letter: Shift and Caps Lock change its case only.
  if (lower != upper) {
    key.plain = lower;
    key.shifted = upper;
  } else if (state & IBUS_SHIFT_MASK) {
    key.shifted = keyval;
  } else {
    key.plain = keyval;
  }
}

void TIBusKeyIntake::FollowHeldModifiers(uint32_t xKeycode, uint32_t keyval, uint16_t vk, bool isUp) {
  const uint32_t mask = ModifierMask(keyval);
  if (mask) fHeld[xKeycode] = isUp ? THeldModifier{} : THeldModifier{mask, vk};
}

void TIBusKeyIntake::ReleaseLostModifiers(uint32_t state) {
  // A Shift or Ctrl let go while another window had the focus: the engine
  // must not go on thinking it held.
  for (uint32_t kc = 0; kc <= MaxKeycode; ++kc) {
    const THeldModifier held = fHeld[kc];
    if (!held.mask || (state & held.mask)) continue;
    fHeld[kc] = {};
    fSink.KeyHeard(THeardKey{held.vk, kc, true, true, false});
  }
}

bool TIBusKeyIntake::CtrlHeardDown() const {
  for (const THeldModifier& held : fHeld)
    if (held.mask == IBUS_CONTROL_MASK) return true;
  return false;
}

bool TIBusKeyIntake::KeyEvent(uint32_t keyval, uint32_t keycode, uint32_t state) {
  const uint32_t xKeycode = keycode + EvdevToXKeycode;
  if (xKeycode > MaxKeycode || IsDesktopModifierKeysym(keyval) || (state & DesktopModifiers)) return false;
  const bool isUp = (state & IBUS_RELEASE_MASK) != 0;
  // The state is the one before the key: Caps Lock's own press turns it over.
  fCapsOn = (keyval == IBUS_KEY_Caps_Lock && !isUp) != ((state & IBUS_LOCK_MASK) != 0);
  ReleaseLostModifiers(state);
  // Ctrl went down before the field had the focus: the engine, not knowing
  // it held, would take the application's shortcut for typing.
  if ((state & IBUS_CONTROL_MASK) && !CtrlHeardDown()) return false;
  Learn(xKeycode, keyval, state);
  const TKeySyms& key = fKeys[xKeycode];
  const uint16_t vk = VirtualKeyOf(key.plain ? key.plain : keyval, EvdevKeyName(xKeycode));
  if (vk == 0) return false;
  FollowHeldModifiers(xKeycode, keyval, vk, isUp);
  return fSink.KeyHeard(THeardKey{vk, xKeycode, isUp, true, false});
}

char16_t TIBusKeyIntake::KeyChar(uint16_t, uint32_t scanCode) const {
  if (scanCode > MaxKeycode) return 0;
  const TKeySyms& key = fKeys[scanCode];
  if (key.plain) return ToChar16(KeysymToChar(key.plain));
  // Only seen with Shift so far: a US keyboard's character at its place is
  // the best guess until the key comes without; a key without a place
  // there (Space, Tab) is one that Shift does not change.
  if (const char16_t place = KeyPlace(0, scanCode)) return place;
  return ToChar16(KeysymToChar(key.shifted));
}

char16_t TIBusKeyIntake::KeyPlace(uint16_t, uint32_t scanCode) const {
  return scanCode > MaxKeycode ? 0 : UsCharAtKey(EvdevKeyName(scanCode));
}

char16_t TIBusKeyIntake::ShiftedChar(const TKeyPress& key) {
  if (key.scanCode > MaxKeycode) return 0;
  return ToChar16(KeysymToChar(fKeys[key.scanCode].shifted));
}

}  // namespace vorn
