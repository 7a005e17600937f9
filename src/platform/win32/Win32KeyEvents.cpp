#include "platform/win32/Win32KeyEvents.h"

namespace vorn {

THookedKey ReadHookedKey(WPARAM message, const KBDLLHOOKSTRUCT& event) {
  THookedKey key;
  key.vk = static_cast<uint16_t>(event.vkCode);
  key.scanCode = event.scanCode;
  switch (message) {
    case WM_KEYDOWN: key.isUp = false; break;
    case WM_KEYUP: key.isUp = true; break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      key.isUp = message == WM_SYSKEYUP;
      key.route = EHookRoute::Alt;
      return key;
    default: return key;
  }
  if (event.dwExtraInfo == VornInjectedMark) key.route = EHookRoute::Own;
  else if (event.vkCode == VK_PACKET) key.route = EHookRoute::Packet;
  else key.route = EHookRoute::ToPipe;
  return key;
}

INPUT MarkedKeyInput(uint16_t vk, uint32_t scanCode, bool isUp) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(scanCode);
  in.ki.dwFlags = isUp ? KEYEVENTF_KEYUP : 0;
  in.ki.dwExtraInfo = VornInjectedMark;
  return in;
}

}  // namespace vorn
