#include "platform/win32/Win32KeyLayout.h"

#include "common/Utf8.h"
#include "keys/VirtualKeys.h"

namespace vorn {

namespace {

// Indexed by scan code, 0x00..0x35 row by row, as a US keyboard labels them.
constexpr char16_t kUsRows[] = u"\0\0" "1234567890-=\0\0" "qwertyuiop[]\0\0" "asdfghjkl;'`\0\\" "zxcvbnm,./";
constexpr uint32_t kLastScan = 0x35;
constexpr uint32_t kSpaceScan = 0x39;
constexpr UINT kDeadKeyFlag = 0x80000000u;
// ToUnicodeEx: leave the keyboard state (and a pending dead key) as it is.
constexpr UINT kKeepKeyboardState = 0x4;

}  // namespace

char16_t UsPlaceOfScanCode(uint32_t scanCode) {
  if (scanCode == kSpaceScan) return u' ';
  return scanCode <= kLastScan ? kUsRows[scanCode] : 0;
}

char16_t KeyCharFromMapped(uint16_t vk, UINT mapped) {
  // Their characters do not depend on the layout, and some layouts map them to none.
  switch (vk) {
    case vk::Back: case vk::Tab: case vk::Return: case vk::Escape: case vk::Space: return static_cast<char16_t>(vk);
    default: break;
  }
  const UINT ch = mapped & ~kDeadKeyFlag;
  if (ch == 0 || ch > 0xFFFF) return 0;
  return static_cast<char16_t>(ToLowerCp(ch));
}

HKL TWin32KeyLayout::ForegroundLayout() {
  const HWND front = GetForegroundWindow();
  return GetKeyboardLayout(front ? GetWindowThreadProcessId(front, nullptr) : 0);
}

char16_t TWin32KeyLayout::KeyChar(uint16_t vk, uint32_t) const {
  // MapVirtualKeyEx reads the layout's table only: unlike ToUnicodeEx it never
  // ends a dead key the user is composing.
  return KeyCharFromMapped(vk, MapVirtualKeyExW(vk, MAPVK_VK_TO_CHAR, ForegroundLayout()));
}

char16_t TWin32KeyLayout::KeyPlace(uint16_t, uint32_t scanCode) const { return UsPlaceOfScanCode(scanCode); }

char16_t TWin32KeyLayout::ShiftedChar(const TKeyPress& key) {
  BYTE state[256] = {};
  state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
  WCHAR out[4] = {};
  const int n = ToUnicodeEx(key.vk, key.scanCode, state, out, 4, kKeepKeyboardState, ForegroundLayout());
  return n == 1 ? static_cast<char16_t>(out[0]) : 0;
}

bool TWin32KeyLayout::CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

}  // namespace vorn
