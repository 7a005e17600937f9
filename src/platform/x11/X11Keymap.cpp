#include "platform/x11/X11Keymap.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <stdexcept>

namespace vorn {

namespace {

bool IsAltKeysym(TKeysym ks) {
  return ks == XK_Alt_L || ks == XK_Alt_R || ks == XK_Meta_L || ks == XK_Meta_R ||
         ks == XK_ISO_Level3_Shift || ks == XK_Mode_switch;
}

bool IsHeldModifierKeysym(TKeysym ks) {
  return (ks >= XK_Shift_L && ks <= XK_Hyper_R && ks != XK_Caps_Lock && ks != XK_Shift_Lock) ||
         ks == XK_ISO_Level3_Shift || ks == XK_Mode_switch;
}

bool IsKeypadKeysym(TKeysym ks) { return ks >= XK_KP_Space && ks <= XK_KP_9; }

char16_t ToChar16(char32_t c) { return c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF) ? char16_t(c) : 0; }

}  // namespace

TX11Keymap::~TX11Keymap() {
  if (fXkb) XkbFreeKeyboard(fXkb, XkbAllComponentsMask, True);
}

void TX11Keymap::Load(Display* dpy) {
  XkbDescPtr xkb = XkbGetMap(dpy, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
  if (!xkb) throw std::runtime_error("cannot read the XKB keymap");
  XkbGetNames(dpy, XkbKeyNamesMask, xkb);

  std::array<TKey, MaxKeycode + 1> keys{};
  unsigned shiftKeycode = 0;
  for (int kc = std::max<int>(MinKeycode, xkb->min_key_code); kc <= std::min<int>(MaxKeycode, xkb->max_key_code); ++kc) {
    TKey& key = keys[kc];
    key.numGroups = std::min(int(XkbKeyNumGroups(xkb, kc)), MaxGroups);
    key.groupInfo = XkbKeyGroupInfo(xkb, kc);
    const char* name = xkb->names && xkb->names->keys ? xkb->names->keys[kc].name : nullptr;
    char keyName[XkbKeyNameLength + 1] = {};
    if (name) for (int i = 0; i < XkbKeyNameLength; ++i) keyName[i] = name[i];
    for (int g = 0; g < key.numGroups; ++g) {
      int width = XkbKeyGroupWidth(xkb, kc, g);
      for (int level = 0; level < 2 && level < width; ++level) key.syms[g][level] = XkbKeySymEntry(xkb, kc, level, g);
      key.vk[g] = VirtualKeyOf(key.syms[g][0], keyName);
    }
    key.usPlace = UsCharAtKey(keyName);
    key.isAlt = IsAltKeysym(key.syms[0][0]);
    key.isHeldModifier = IsHeldModifierKeysym(key.syms[0][0]);
    if (!shiftKeycode && key.syms[0][0] == XK_Shift_L) shiftKeycode = unsigned(kc);
  }

  XkbStateRec state{};
  XkbGetState(dpy, XkbUseCoreKbd, &state);

  if (fXkb) XkbFreeKeyboard(fXkb, XkbAllComponentsMask, True);
  fXkb = xkb;
  fKeys = keys;
  ++fGeneration;
  fShiftKeycode = shiftKeycode;
  fNumLockMask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
  SetState(state.group, state.locked_mods);
}

void TX11Keymap::SetState(int group, unsigned lockedMods) {
  fGroup.store(group, std::memory_order_relaxed);
  fLockedMods.store(lockedMods, std::memory_order_relaxed);
}

int TX11Keymap::EffectiveGroup(const TKey& key) const {
  int g = Group();
  if (key.numGroups <= 0) return -1;
  if (g < key.numGroups) return g;
  switch (XkbOutOfRangeGroupAction(key.groupInfo)) {
    case XkbClampIntoRange: return key.numGroups - 1;
    case XkbRedirectIntoRange: {
      int r = XkbOutOfRangeGroupNumber(key.groupInfo);
      return r < key.numGroups ? r : 0;
    }
    default: return g % key.numGroups;
  }
}

uint16_t TX11Keymap::VirtualKey(unsigned keycode) const {
  if (!IsKeycode(keycode)) return 0;
  int g = EffectiveGroup(fKeys[keycode]);
  return g < 0 ? 0 : fKeys[keycode].vk[g];
}

char16_t TX11Keymap::Char(unsigned keycode) const {
  if (!IsKeycode(keycode)) return 0;
  int g = EffectiveGroup(fKeys[keycode]);
  return g < 0 ? 0 : ToChar16(KeysymToChar(fKeys[keycode].syms[g][0]));
}

char16_t TX11Keymap::ShiftedChar(unsigned keycode) const {
  if (!IsKeycode(keycode)) return 0;
  int g = EffectiveGroup(fKeys[keycode]);
  return g < 0 ? 0 : ToChar16(KeysymToChar(fKeys[keycode].syms[g][1]));
}

bool TX11Keymap::Translates(unsigned keycode, unsigned mods, TKeysym wanted) const {
  unsigned modsUsed = 0;
  KeySym got = NoSymbol;
  if (!XkbTranslateKeyCode(fXkb, KeyCode(keycode), XkbBuildCoreState(mods, Group()), &modsUsed, &got) || got != wanted)
    return false;
  // Caps Lock the key's type leaves unused makes the application type the
  // capital of what the key gives (é on a French keyboard's 2 gives É).
  if ((mods & LockMask) && !(modsUsed & LockMask)) {
    KeySym lower = NoSymbol, upper = NoSymbol;
    XConvertCase(got, &lower, &upper);
    return upper == got;
  }
  return true;
}

std::optional<TKeyStroke> TX11Keymap::StrokeFor(char32_t c) const {
  if (!fXkb || c == 0) return std::nullopt;
  // Caps Lock and Num Lock stay as they are; only Shift is ours to set.
  const unsigned locked = LockedMods() & (LockMask | fNumLockMask);
  std::optional<TKeyStroke> keypad;
  for (int level = 0; level < 2; ++level) {
    for (unsigned kc = MinKeycode; kc <= MaxKeycode; ++kc) {
      const TKey& key = fKeys[kc];
      int g = EffectiveGroup(key);
      if (g < 0) continue;
      TKeysym ks = key.syms[g][level];
      if (ks == NoSymbol || KeysymToChar(ks) != c) continue;
      for (bool shift : {false, true}) {
        if (!Translates(kc, locked | (shift ? ShiftMask : 0), ks)) continue;
        if (!IsKeypadKeysym(ks)) return TKeyStroke{kc, shift};
        if (!keypad) keypad = TKeyStroke{kc, shift};
      }
    }
  }
  return keypad;
}

}  // namespace vorn
