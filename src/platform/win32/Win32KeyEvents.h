// What a low-level keyboard hook event is to Vorn: the user's key for the
// key pipe, or one that passes untouched (Vorn's own, a Unicode packet, an
// Alt combination). Decided from the hook's record alone.
#pragma once
#include <windows.h>

#include <cstdint>

namespace vorn {

// Every event Vorn sends carries this in dwExtraInfo ("Vorn"): its own
// Backspaces and re-typed keys are then told apart from the user's.
constexpr ULONG_PTR VornInjectedMark = 0x566F726E;

enum class EHookRoute {
  ToPipe,  // the user's key: the pipe decides whether it is swallowed
  Own,     // sent by Vorn
  Packet,  // a character sent as Unicode text (VK_PACKET), by anyone
  Alt,     // WM_SYSKEYDOWN/UP: Alt combinations are never queued or swallowed
  Other,   // a message the hook does not look at
};

struct THookedKey {
  EHookRoute route = EHookRoute::Other;
  uint16_t vk = 0;
  uint32_t scanCode = 0;
  // From the message: Wine leaves LLKHF_UP off injected key-ups.
  bool isUp = false;
};

THookedKey ReadHookedKey(WPARAM message, const KBDLLHOOKSTRUCT& event);

// A key press or release as Vorn sends it: marked as its own.
INPUT MarkedKeyInput(uint16_t vk, uint32_t scanCode, bool isUp);

}  // namespace vorn
