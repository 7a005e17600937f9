/*
 * Turns an XKB keymap, either text the compositor sent or one built from rule names, into a
 * read-only TWaylandKeymap. TKeymapReader, a friend of it, fills its table keycode by keycode from
 * two xkb states, one with no modifiers and one with Shift down, and takes the modifier masks by
 * name. Read takes over the xkb keymap and releases it.
 */
#include "platform/wayland/WaylandKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include "engine/EnginePorts.h"
#include "platform/x11/X11VirtualKeys.h"

namespace vorn {

namespace {

struct TXkbContext {
  // xkbcommon keymaps keep their own reference, so the context can go once the keymap exists.
  xkb_context* ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  ~TXkbContext() { xkb_context_unref(ctx); }
};

uint32_t MaskOf(xkb_keymap* map, const char* name) {
  const xkb_mod_index_t i = xkb_keymap_mod_get_index(map, name);
  // A modifier the keymap lacks gives 0, so OR-ing names together tolerates missing ones; index 3
  // gives 8.
  return i == XKB_MOD_INVALID ? 0 : 1u << i;
}

}  // namespace

struct TKeymapReader {
  static std::shared_ptr<const TWaylandKeymap> Read(xkb_keymap* map) {
    // A failed compile arrives here as null.
    if (!map) throw EBackEndUnavailable("xkbcommon cannot read the keyboard's keymap");
    auto km = std::make_shared<TWaylandKeymap>();
    char* text = xkb_keymap_get_as_string(map, XKB_KEYMAP_FORMAT_TEXT_V1);
    km->fText = text ? text : "";
    free(text);
    const uint32_t shift = MaskOf(map, XKB_MOD_NAME_SHIFT);
    km->fCapsMask = MaskOf(map, XKB_MOD_NAME_CAPS);
    km->fDesktopMask = MaskOf(map, XKB_MOD_NAME_ALT) | MaskOf(map, XKB_MOD_NAME_LOGO) | MaskOf(map, "Mod5") |
                       MaskOf(map, "Super") | MaskOf(map, "Hyper") | MaskOf(map, "Meta") | MaskOf(map, "LevelThree");
    xkb_state* plain = xkb_state_new(map);
    xkb_state* shifted = xkb_state_new(map);
    xkb_state_update_mask(shifted, shift, 0, 0, 0, 0, 0);
    for (xkb_keycode_t kc = xkb_keymap_min_keycode(map); kc <= xkb_keymap_max_keycode(map); ++kc) {
      // Keycodes above the table's last slot are skipped.
      if (kc > TWaylandKeymap::MaxKeycode) break;
      TWaylandKeymap::TKey& key = km->fKeys[kc];
      // For a key with no symbol or several symbols this gives NoSymbol.
      const xkb_keysym_t sym = xkb_state_key_get_one_sym(plain, kc);
      const char* name = xkb_keymap_key_get_name(map, kc);
      key.vk = VirtualKeyOf(sym, name ? name : "");
      key.plain = KeysymToChar16(sym);
      key.shifted = KeysymToChar16(xkb_state_key_get_one_sym(shifted, kc));
      key.usPlace = name ? UsCharAtKey(name) : 0;
      key.desktopModifier = IsDesktopModifierKeysym(sym);
    }
    xkb_state_unref(shifted);
    xkb_state_unref(plain);
    xkb_keymap_unref(map);
    return km;
  }
};

std::shared_ptr<const TWaylandKeymap> TWaylandKeymap::FromText(const std::string& text) {
  TXkbContext xkb;
  return TKeymapReader::Read(
      xkb_keymap_new_from_string(xkb.ctx, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

std::shared_ptr<const TWaylandKeymap> TWaylandKeymap::FromNames(const std::string& layout) {
  TXkbContext xkb;
  xkb_rule_names names{};
  // A null layout leaves the choice to xkbcommon's defaults.
  names.layout = layout.empty() ? nullptr : layout.c_str();
  return TKeymapReader::Read(xkb_keymap_new_from_names(xkb.ctx, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

}  // namespace vorn
