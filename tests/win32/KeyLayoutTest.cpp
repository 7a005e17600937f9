// The key translations that need no layout: the US places of scan codes
// (chords by key position) and the character a layout maps a key to.
#include "platform/win32/Win32KeyLayout.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(UsPlaceOfScanCode, EveryRowOfAUsKeyboard) {
  const struct {
    uint32_t scan;
    char16_t place;
  } cases[] = {{0x02, u'1'},  {0x0B, u'0'},  {0x0C, u'-'},  {0x0D, u'='},  {0x10, u'q'},  {0x19, u'p'},
               {0x1A, u'['},  {0x1B, u']'},  {0x1E, u'a'},  {0x26, u'l'},  {0x27, u';'},  {0x28, u'\''},
               {0x29, u'`'},  {0x2B, u'\\'}, {0x2C, u'z'},  {0x32, u'm'},  {0x33, u','},  {0x35, u'/'},
               {0x39, u' '},  {0x00, 0},     {0x01, 0},     {0x0E, 0},     {0x0F, 0},     {0x1C, 0},
               {0x1D, 0},     {0x2A, 0},     {0x36, 0},     {0x3B, 0},     {0x11E, 0}};
  for (const auto& c : cases) EXPECT_EQ(UsPlaceOfScanCode(c.scan), c.place) << std::hex << c.scan;
}

TEST(KeyCharFromMapped, LettersLowerDeadKeysKeptControlsFixed) {
  const struct {
    uint16_t vk;
    UINT mapped;
    char16_t ch;
  } cases[] = {
      {'A', 'A', u'a'},
      {'1', '1', u'1'},
      {VK_OEM_1, ';', u';'},
      // A German keyboard: the letter keys beside L and P.
      {VK_OEM_7, 0xC4, u'\u00E4'},
      {VK_OEM_1, 0xDC, u'\u00FC'},
      // A dead key (the top bit): its character, and the dead key is left alone.
      {VK_OEM_6, 0x80000000u | '`', u'`'},
      {VK_OEM_5, 0x80000000u | '^', u'^'},
      // Whatever a layout says of them.
      {VK_BACK, 0, 8},
      {VK_TAB, 0, 9},
      {VK_RETURN, 0, 13},
      {VK_ESCAPE, 0, 27},
      {VK_SPACE, 0, 32},
      {VK_LSHIFT, 0, 0},
      {VK_LEFT, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCharFromMapped(c.vk, c.mapped), c.ch) << c.vk;
}

}  // namespace
}  // namespace vorn
