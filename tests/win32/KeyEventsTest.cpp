// What the hook makes of each keyboard event: the user's keys go to the
// pipe, Vorn's own and Unicode packets pass, Alt combinations are left
// alone; up or down comes from the message.
#include "platform/win32/Win32KeyEvents.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct THookCase {
  const char* name;
  WPARAM message;
  DWORD vk;
  DWORD flags;
  ULONG_PTR extraInfo;
  EHookRoute route;
  bool isUp;
};

void PrintTo(const THookCase& c, std::ostream* os) { *os << c.name; }

class HookedKeys : public ::testing::TestWithParam<THookCase> {};

TEST_P(HookedKeys, RouteAndDirectionComeFromTheMessageAndTheMark) {
  const THookCase& c = GetParam();
  KBDLLHOOKSTRUCT event{};
  event.vkCode = c.vk;
  event.scanCode = 0x1E;
  event.flags = c.flags;
  event.dwExtraInfo = c.extraInfo;
  const THookedKey key = ReadHookedKey(c.message, event);
  EXPECT_EQ(key.route, c.route);
  EXPECT_EQ(key.isUp, c.isUp);
  EXPECT_EQ(key.vk, c.vk);
  EXPECT_EQ(key.scanCode, 0x1Eu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HookedKeys,
    ::testing::Values(
        THookCase{"UserPress", WM_KEYDOWN, 'A', 0, 0, EHookRoute::ToPipe, false},
        THookCase{"UserRelease", WM_KEYUP, 'A', LLKHF_UP, 0, EHookRoute::ToPipe, true},
        // Wine leaves LLKHF_UP off injected key-ups: the message decides.
        THookCase{"ReleaseWithoutTheUpFlag", WM_KEYUP, 'A', LLKHF_INJECTED, 0, EHookRoute::ToPipe, true},
        THookCase{"PressWithAStrayUpFlag", WM_KEYDOWN, 'A', LLKHF_UP, 0, EHookRoute::ToPipe, false},
        THookCase{"OwnBackspace", WM_KEYDOWN, VK_BACK, LLKHF_INJECTED, VornInjectedMark, EHookRoute::Own, false},
        THookCase{"OwnKeyUpWithoutTheUpFlag", WM_KEYUP, VK_TAB, LLKHF_INJECTED, VornInjectedMark, EHookRoute::Own,
                  true},
        THookCase{"OwnPacket", WM_KEYDOWN, VK_PACKET, LLKHF_INJECTED, VornInjectedMark, EHookRoute::Own, false},
        THookCase{"AnotherProgramsPacket", WM_KEYUP, VK_PACKET, LLKHF_INJECTED, 0, EHookRoute::Packet, true},
        // Another program's Backspace is the user's (an on-screen keyboard).
        THookCase{"AnotherProgramsKey", WM_KEYDOWN, VK_BACK, LLKHF_INJECTED, 7, EHookRoute::ToPipe, false},
        THookCase{"AltTab", WM_SYSKEYDOWN, VK_TAB, LLKHF_ALTDOWN, 0, EHookRoute::Alt, false},
        THookCase{"AltReleased", WM_SYSKEYUP, VK_LMENU, LLKHF_UP, 0, EHookRoute::Alt, true},
        THookCase{"NotAKeyMessage", WM_CHAR, 'a', 0, 0, EHookRoute::Other, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkedKeyInput, CarriesTheMarkTheKeyAndItsDirection) {
  for (bool up : {false, true}) {
    const INPUT in = MarkedKeyInput(VK_BACK, 0x0E, up);
    EXPECT_EQ(in.type, DWORD(INPUT_KEYBOARD));
    EXPECT_EQ(in.ki.wVk, VK_BACK);
    EXPECT_EQ(in.ki.wScan, 0x0E);
    EXPECT_EQ(in.ki.dwFlags, up ? DWORD(KEYEVENTF_KEYUP) : 0u);
    EXPECT_EQ(in.ki.dwExtraInfo, VornInjectedMark);
    // As the hook will see it: Vorn's own, whatever the direction.
    KBDLLHOOKSTRUCT heard{in.ki.wVk, in.ki.wScan, LLKHF_INJECTED, 0, in.ki.dwExtraInfo};
    EXPECT_EQ(ReadHookedKey(up ? WM_KEYUP : WM_KEYDOWN, heard).route, EHookRoute::Own);
  }
}

}  // namespace
}  // namespace vorn
