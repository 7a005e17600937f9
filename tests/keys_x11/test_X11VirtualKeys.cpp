// Keysyms, characters and virtual-key numbers, without a display.
#include <gtest/gtest.h>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include "platform/x11/X11VirtualKeys.h"

namespace vorn {
namespace {

// A case holds a key's level-0 keysym, its XKB key name (a position such as AC01 or TLDE) and the
// virtual-key number that VirtualKeyOf must return for them.
struct TVkCase {
  TKeysym level0;
  const char* keyName;
  uint16_t vk;
};

class VirtualKeyOfKey : public ::testing::TestWithParam<TVkCase> {};

TEST_P(VirtualKeyOfKey, IsTheNumberTheEngineExpects) {
  EXPECT_EQ(VirtualKeyOf(GetParam().level0, GetParam().keyName), GetParam().vk);
}

// The character wins over the place: y on AB01 gives 'Y', not the Z of that position. A key whose
// character has no number goes by position instead, so ä on AC11 gets 0xDE, the apostrophe's
// number, and & on AE01 gets '1'. KP_End and KP_1 on KP1 both give 97. With neither a known
// character nor a usable name, the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyOfKey,
    ::testing::Values(
        // letters and digits by their character, wherever they are
        TVkCase{XK_a, "AC01", 'A'}, TVkCase{XK_z, "AD06", 'Z'}, TVkCase{XK_y, "AB01", 'Y'},
        TVkCase{XK_7, "AE07", '7'},
        // the control keys
        TVkCase{XK_BackSpace, "BKSP", 8}, TVkCase{XK_Tab, "TAB", 9}, TVkCase{XK_Return, "RTRN", 13},
        TVkCase{XK_KP_Enter, "KPEN", 13}, TVkCase{XK_Escape, "ESC", 27}, TVkCase{XK_space, "SPCE", 32},
        TVkCase{XK_Caps_Lock, "CAPS", 20}, TVkCase{XK_End, "END", 35}, TVkCase{XK_Home, "HOME", 36},
        TVkCase{XK_Left, "LEFT", 37}, TVkCase{XK_Up, "UP", 38}, TVkCase{XK_Right, "RGHT", 39},
        TVkCase{XK_Down, "DOWN", 40}, TVkCase{XK_Delete, "DELE", 46},
        // left and right modifiers; AltGr is the right Alt
        TVkCase{XK_Shift_L, "LFSH", 160}, TVkCase{XK_Shift_R, "RTSH", 161}, TVkCase{XK_Control_L, "LCTL", 162},
        TVkCase{XK_Control_R, "RCTL", 163}, TVkCase{XK_Alt_L, "LALT", 164}, TVkCase{XK_ISO_Level3_Shift, "RALT", 165},
        // function and keypad keys
        TVkCase{XK_F5, "FK05", 116}, TVkCase{XK_KP_1, "KP1", 97}, TVkCase{XK_KP_End, "KP1", 97},
        // punctuation by its character, on any layout
        TVkCase{XK_semicolon, "AC10", 0xBA}, TVkCase{XK_comma, "AB08", 0xBC}, TVkCase{XK_minus, "AE11", 0xBD},
        TVkCase{XK_slash, "AB10", 0xBF}, TVkCase{XK_apostrophe, "AC11", 0xDE}, TVkCase{XK_bracketleft, "AD11", 0xDB},
        TVkCase{XK_backslash, "BKSL", 0xDC}, TVkCase{XK_grave, "TLDE", 0xC0}, TVkCase{XK_equal, "AE12", 0xBB},
        // characters without a number of their own: by their place
        TVkCase{XK_adiaeresis, "AC11", 0xDE}, TVkCase{XK_odiaeresis, "AC10", 0xBA}, TVkCase{XK_ssharp, "AE11", 0xBD},
        TVkCase{XK_ampersand, "AE01", '1'}, TVkCase{XK_dead_circumflex, "TLDE", 0xC0}, TVkCase{XK_less, "LSGT", 0xE2},
        // nothing to go by
        TVkCase{XF86XK_AudioMute, "MUTE", 0}, TVkCase{XK_eacute, "", 0}));

// A case holds a keysym and the character that KeysymToChar must give for it, or 0 for keysyms
// that type nothing.
struct TCharCase {
  TKeysym keysym;
  char32_t c;
};

class KeysymCharacter : public ::testing::TestWithParam<TCharCase> {};

TEST_P(KeysymCharacter, IsWhatTheKeyTypes) { EXPECT_EQ(KeysymToChar(GetParam().keysym), GetParam().c); }

// BackSpace, Tab, Return and Escape give their control codes, while Delete, Shift and dead keys
// give 0. 0x0101F600 uses the X11 rule of 0x01000000 plus a code point, so it gives U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Keysyms, KeysymCharacter,
    ::testing::Values(TCharCase{XK_a, U'a'}, TCharCase{XK_A, U'A'}, TCharCase{XK_BackSpace, 8}, TCharCase{XK_Tab, 9},
                      TCharCase{XK_Return, 13}, TCharCase{XK_Escape, 27}, TCharCase{XK_space, 32},
                      TCharCase{XK_Delete, 0}, TCharCase{XK_Shift_L, 0}, TCharCase{XK_dead_acute, 0},
                      TCharCase{XK_adiaeresis, U'ä'}, TCharCase{XK_EuroSign, U'€'}, TCharCase{XK_Cyrillic_a, U'а'},
                      TCharCase{0x0101F600, U'😀'}));

// The round trip runs over letters, Latin-1 and other symbols, an emoji, Cyrillic and four control
// codes. Each needs a nonzero keysym that KeysymToChar turns back into the same character.
TEST(CharToKeysym, GivesAKeysymThatTypesTheCharacterBack) {
  for (char32_t c : {U'a', U'Z', U'ä', U'ß', U'€', U'—', U'½', U'😀', U'а', U'\b', U'\t', U'\r', U'\x1b'}) {
    const TKeysym ks = CharToKeysym(c);
    ASSERT_NE(ks, 0u) << unsigned(c);
    EXPECT_EQ(KeysymToChar(ks), c) << unsigned(c);
  }
  // Line feed has no keysym of its own and maps to Return, whose character is 13, so it has no
  // round trip.
  EXPECT_EQ(CharToKeysym(U'\n'), TKeysym(XK_Return));
}

}  // namespace
}  // namespace vorn

// UsCharAtKey gives the unshifted US-layout character at a key position. It gives 0 for positions
// without one (SPCE, LSGT, AC00, AB11) and for an empty or null name.
TEST(UsCharAtKey, IsTheUsKeyboardsCharacterAtThePosition) {
  const struct {
    const char* name;
    char16_t c;
  } cases[] = {
      {"AD01", u'q'}, {"AD10", u'p'}, {"AD12", u']'}, {"AC01", u'a'}, {"AC10", u';'}, {"AC11", u'\''},
      {"AB01", u'z'}, {"AB07", u'm'}, {"AB10", u'/'}, {"AE01", u'1'}, {"TLDE", u'`'}, {"BKSL", u'\\'},
      {"AB11", 0},    {"AC00", 0},    {"SPCE", 0},    {"LSGT", 0},    {"", 0},        {nullptr, 0},
  };
  // The message prints "null" instead of streaming a null char pointer.
  for (const auto& c : cases) EXPECT_EQ(vorn::UsCharAtKey(c.name), c.c) << (c.name ? c.name : "null");
  // Names fill four characters without a NUL after them.
  const char packed[8] = {'A', 'C', '0', '2', 'A', 'C', '0', '3'};
  EXPECT_EQ(vorn::UsCharAtKey(packed), u's');
}
