#include "platform/x11/X11VirtualKeys.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <string_view>

#include "keys/VirtualKeys.h"

namespace vorn {

char32_t KeysymToChar(TKeysym keysym) {
  if (keysym == XK_Delete || keysym == XK_KP_Delete) return 0;
  return xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
}

char16_t KeysymToChar16(TKeysym keysym) {
  const char32_t c = KeysymToChar(keysym);
  return c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF) ? char16_t(c) : 0;
}

TKeysym CharToKeysym(char32_t c) {
  switch (c) {
    case 8: return XK_BackSpace;
    case 9: return XK_Tab;
    case 10:
    case 13: return XK_Return;
    case 27: return XK_Escape;
    default: return xkb_utf32_to_keysym(static_cast<uint32_t>(c));
  }
}

bool IsDesktopModifierKeysym(TKeysym keysym) {
  switch (keysym) {
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R:
    case XK_Super_L: case XK_Super_R: case XK_Hyper_L: case XK_Hyper_R:
    case XK_ISO_Level3_Shift: case XK_Mode_switch:
      return true;
    default:
      return false;
  }
}

namespace {

struct TNamedVk {
  TKeysym keysym;
  int vk;
};

constexpr TNamedVk KeysymVks[] = {
    {XK_BackSpace, vk::Back},    {XK_Tab, vk::Tab},          {XK_ISO_Left_Tab, vk::Tab}, {XK_Return, vk::Return},
    {XK_KP_Enter, vk::Return},    {XK_Shift_L, vk::LShift},    {XK_Shift_R, vk::RShift},    {XK_Control_L, vk::LControl},
    {XK_Control_R, vk::RControl},  {XK_Alt_L, vk::LMenu},      {XK_Alt_R, vk::RMenu},      {XK_Meta_L, vk::LMenu},
    {XK_Meta_R, vk::RMenu},     {XK_ISO_Level3_Shift, vk::RMenu}, {XK_Mode_switch, vk::RMenu},
    {XK_Pause, 19},       {XK_Caps_Lock, vk::Capital},   {XK_Escape, vk::Escape},      {XK_space, vk::Space},
    {XK_Prior, 33},       {XK_Next, 34},        {XK_End, vk::End},         {XK_Home, vk::Home},
    {XK_Left, vk::Left},        {XK_Up, vk::Up},          {XK_Right, vk::Right},       {XK_Down, vk::Down},
    {XK_Print, 44},       {XK_Insert, vk::Insert},      {XK_Delete, vk::Delete},      {XK_Super_L, 91},
    {XK_Super_R, 92},     {XK_Menu, 93},        {XK_KP_Multiply, vk::Multiply}, {XK_KP_Add, vk::Add},
    {XK_KP_Subtract, vk::Subtract}, {XK_KP_Decimal, vk::Decimal}, {XK_KP_Divide, vk::Divide}, {XK_Num_Lock, 144},
    {XK_Scroll_Lock, 145}, {XK_KP_Insert, vk::Numpad0},
    {XK_KP_End, vk::Numpad0 + 1}, {XK_KP_Down, vk::Numpad0 + 2}, {XK_KP_Next, vk::Numpad0 + 3},
    {XK_KP_Left, vk::Numpad0 + 4}, {XK_KP_Begin, vk::Numpad0 + 5}, {XK_KP_Right, vk::Numpad0 + 6},
    {XK_KP_Home, vk::Numpad0 + 7}, {XK_KP_Up, vk::Numpad0 + 8}, {XK_KP_Prior, vk::Numpad0 + 9},
    {XK_KP_Delete, vk::Decimal},
    {XK_semicolon, vk::Oem1}, {XK_equal, vk::OemPlus},     {XK_comma, vk::OemComma},     {XK_minus, vk::OemMinus},
    {XK_period, vk::OemPeriod},    {XK_slash, vk::Oem2},     {XK_grave, vk::Oem3},     {XK_bracketleft, vk::Oem4},
    {XK_backslash, vk::Oem5}, {XK_bracketright, vk::Oem6}, {XK_apostrophe, vk::Oem7},
};

// Position of a key on a US keyboard, for characters Windows numbers by place.
struct TPlacedVk {
  const char* name;
  int vk;
};

constexpr TPlacedVk PositionVks[] = {
    {"TLDE", vk::Oem3}, {"AE01", '1'},  {"AE02", '2'},  {"AE03", '3'},  {"AE04", '4'},
    {"AE05", '5'},  {"AE06", '6'},  {"AE07", '7'},  {"AE08", '8'},  {"AE09", '9'},
    {"AE10", '0'},  {"AE11", vk::OemMinus}, {"AE12", vk::OemPlus}, {"AD01", 'Q'},  {"AD02", 'W'},
    {"AD03", 'E'},  {"AD04", 'R'},  {"AD05", 'T'},  {"AD06", 'Y'},  {"AD07", 'U'},
    {"AD08", 'I'},  {"AD09", 'O'},  {"AD10", 'P'},  {"AD11", vk::Oem4}, {"AD12", vk::Oem6},
    {"BKSL", vk::Oem5}, {"AC01", 'A'},  {"AC02", 'S'},  {"AC03", 'D'},  {"AC04", 'F'},
    {"AC05", 'G'},  {"AC06", 'H'},  {"AC07", 'J'},  {"AC08", 'K'},  {"AC09", 'L'},
    {"AC10", vk::Oem1}, {"AC11", vk::Oem7}, {"AB01", 'Z'},  {"AB02", 'X'},  {"AB03", 'C'},
    {"AB04", 'V'},  {"AB05", 'B'},  {"AB06", 'N'},  {"AB07", 'M'},  {"AB08", vk::OemComma},
    {"AB09", vk::OemPeriod}, {"AB10", vk::Oem2}, {"LSGT", 0xE2 /* OEM_102 */},
};

}  // namespace

char16_t UsCharAtKey(const char* keyName) {
  if (!keyName) return 0;
  const std::string_view name(keyName, strnlen(keyName, XkbKeyNameLength));
  if (name == "TLDE") return u'`';
  if (name == "BKSL") return u'\\';
  struct TRow {
    std::string_view name, chars;
  };
  static constexpr TRow Rows[] = {{"AE", "1234567890-="}, {"AD", "qwertyuiop[]"}, {"AC", "asdfghjkl;'"}, {"AB", "zxcvbnm,./"}};
  if (name.size() != 4 || name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9') return 0;
  const size_t column = static_cast<size_t>((name[2] - '0') * 10 + (name[3] - '0'));
  for (const TRow& row : Rows)
    if (name.substr(0, 2) == row.name && column >= 1 && column <= row.chars.size()) return row.chars[column - 1];
  return 0;
}

uint16_t VirtualKeyOf(TKeysym level0, const char* keyName) {
  if (level0 >= XK_F1 && level0 <= XK_F24) return static_cast<uint16_t>(vk::F1 + (level0 - XK_F1));
  if (level0 >= XK_KP_0 && level0 <= XK_KP_9) return static_cast<uint16_t>(vk::Numpad0 + (level0 - XK_KP_0));
  if (level0 >= XK_a && level0 <= XK_z) return static_cast<uint16_t>('A' + (level0 - XK_a));
  if (level0 >= XK_A && level0 <= XK_Z) return static_cast<uint16_t>(level0);
  if (level0 >= XK_0 && level0 <= XK_9) return static_cast<uint16_t>(level0);
  for (const auto& e : KeysymVks)
    if (e.keysym == level0) return static_cast<uint16_t>(e.vk);
  if (keyName && *keyName)
    for (const auto& e : PositionVks)
      if (std::strncmp(e.name, keyName, XkbKeyNameLength) == 0) return static_cast<uint16_t>(e.vk);
  return 0;
}

}  // namespace vorn
