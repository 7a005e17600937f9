// The X11 back end on a real (virtual) display: what the key queue hears,
// the text it types, what the window queries answer, and the keyboard left
// as it was however the program ends.
// First: the X11 headers define names GoogleTest uses.
#include "E2eFixture.h"
#include "KeyboardControls.h"
#include "SessionBus.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <sstream>

using namespace std::chrono_literals;

namespace vorn::e2e {
namespace {

using X11Keys = E2eTest;

TEST_F(X11Keys, HookHearsEachKeyOnceWithItsVirtualKey) {
  Mode("off");
  Play("tap:a tap:BackSpace tap:Tab tap:Return tap:Escape tap:space tap:Left tap:Delete tap:comma "
       "tap:slash tap:apostrophe +Shift_L -Shift_L +Control_R -Control_R");
  Settle();
  EXPECT_EQ(desk->Host("heard"),
            "heard 65+ 65- 8+ 8- 9+ 9- 13+ 13- 27+ 27- 32+ 32- 37+ 37- 46+ 46- 188+ 188- 191+ 191- 222+ 222- "
            "160+ 160- 163+ 163-");
}

TEST_F(X11Keys, TypedTextArrivesIncludingCharactersNoKeyCarries) {
  const std::string text = "Grüße, naïve café — 😀 ½!";
  ASSERT_EQ(desk->Host("type " + text), "ok");
  ASSERT_TRUE(TextBecomes(text)) << target->Text();
  ASSERT_EQ(desk->Host("backspaces 3"), "ok");
  EXPECT_TRUE(TextBecomes("Grüße, naïve café — 😀")) << target->Text();
  ExpectNoStuckOrStrayKeys();
  EXPECT_EQ(desk->Host("heard"), "heard ") << "our own output came back into the key queue";
}

// Rolling into Space: the last letter and Space are still down when the
// engine types the rest of a completion, and the server drops a press of a
// key that is already down.
TEST_F(X11Keys, TypedTextKeepsTheCharactersOfKeysTheUserHolds) {
  Mode("off");
  Play("+s +space");
  desk->Host("sync");
  ASSERT_EQ(desk->Host("type sass "), "ok");
  Play("-s -space");
  EXPECT_TRUE(TextBecomes("s sass ")) << target->Text();
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Keys, TextReachesATerminalAsAPersonWouldSeeIt) {
  const std::string file = desk->Folder() + "/terminal.txt";
  TChildProcess terminal = desk->LaunchTerminal(file);
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Terminal"; }, 10s));
  const auto contents = [&] { return TE2eDesk::TerminalText(file); };
  Mode("chord");
  Play("+t wait:5 +h wait:5 +i wait:5 -h wait:5 -t wait:5 -i");
  ASSERT_TRUE(WaitFor([&] { return contents() == "keys "; }, 5s)) << contents();
  ASSERT_EQ(desk->Host("type naïve — ½ 😀"), "ok");
  EXPECT_TRUE(WaitFor([&] { return contents() == "keys naïve — ½ 😀"; }, 5s)) << contents();
}

TEST_F(X11Keys, CapsLockStateFollowsTheKey) {
  for (const char* expected : {"caps 1", "caps 0", "caps 1", "caps 0"}) {
    Play("tap:Caps_Lock");
    desk->Host("sync");
    EXPECT_EQ(desk->Host("caps"), expected);
  }
}

TEST_F(X11Keys, TypingIsRightWithCapsLockOnAndShiftHeld) {
  // The engine types in answer to keys it has read, so the back end has
  // heard every key before them: sync stands for that here.
  Play("tap:Caps_Lock");
  desk->Host("sync");
  ASSERT_EQ(desk->Host("type aB1!"), "ok");
  ASSERT_TRUE(TextBecomes("aB1!")) << target->Text();
  Play("tap:Caps_Lock +Shift_L");
  desk->Host("sync");
  ASSERT_EQ(desk->Host("type xY"), "ok");
  Play("tap:z -Shift_L");
  EXPECT_TRUE(TextBecomes("aB1!xYZ")) << target->Text();
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Keys, ForegroundTitleIsTheActiveWindowsUtf8Name) {
  desk->OpenTarget("Ünïcode tïtle ✓");
  EXPECT_TRUE(WaitFor([] { return desk->Host("title") == "title Ünïcode tïtle ✓"; }, 5s));
  desk->OpenTarget("Only WM_NAME", true);
  EXPECT_TRUE(WaitFor([] { return desk->Host("title") == "title Only WM_NAME"; }, 5s));
  std::string longTitle;
  for (int i = 0; i < 600; ++i) longTitle += i % 2 ? "é" : "x";
  desk->OpenTarget(longTitle);
  const std::string expected = "title " + longTitle.substr(0, 256 * 3);  // 512 characters: 256 x, 256 é
  EXPECT_TRUE(WaitFor([&] { return desk->Host("title") == expected; }, 5s));
  // Longer than the 2,048 bytes read: the cut falls inside an é and must
  // not turn the whole title into mojibake.
  std::string huge = "x";
  for (int i = 0; i < 1100; ++i) huge += "é";
  desk->OpenTarget(huge);
  const std::string cut = "title " + huge.substr(0, 1 + 511 * 2);
  EXPECT_TRUE(WaitFor([&] { return desk->Host("title") == cut; }, 5s)) << desk->Host("title").substr(0, 40);
}

TEST_F(X11Keys, FocusChangeIsReportedOnceAndForegroundCanBeGivenBack) {
  EXPECT_EQ(desk->Host("focus"), "focus 0") << "the window focused at the start is no change";
  const std::string first = desk->Host("foreground").substr(11);
  desk->OpenTarget("Other window");
  EXPECT_TRUE(WaitFor([] { return desk->Host("focus") == "focus 1"; }, 5s));
  EXPECT_EQ(desk->Host("focus"), "focus 0");
  ASSERT_EQ(desk->Host("giveback " + first), "ok");
  EXPECT_TRUE(WaitFor([] { return desk->Host("title") == "title Vorn target"; }, 5s));
  EXPECT_TRUE(WaitFor([] { return desk->Host("focus") == "focus 1"; }, 5s));
}

TEST_F(X11Keys, CaretFallsBackToThePointerWhenTheWindowReportsNone) {
  ::Display* dpy = desk->Driver().Connection();
  for (auto [x, y] : {std::pair{300, 250}, std::pair{17, 640}}) {
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, x, y);
    XSync(dpy, False);
    EXPECT_EQ(desk->Host("caret"), "caret " + std::to_string(x) + " " + std::to_string(y));
  }
}

struct TClickCase {
  unsigned button;
  int clicks;
};

class X11Clicks : public X11Keys, public ::testing::WithParamInterface<TClickCase> {};

TEST_P(X11Clicks, LeftRightAndWheelReachTheClickNotificationOthersDoNot) {
  ::Display* dpy = desk->Driver().Connection();
  desk->Host("clicks");
  XTestFakeButtonEvent(dpy, GetParam().button, True, CurrentTime);
  XTestFakeButtonEvent(dpy, GetParam().button, False, CurrentTime);
  XSync(dpy, False);
  Settle();
  EXPECT_EQ(desk->Host("clicks"), "clicks " + std::to_string(GetParam().clicks));
}

INSTANTIATE_TEST_SUITE_P(Buttons, X11Clicks,
                         ::testing::Values(TClickCase{1, 1}, TClickCase{2, 0}, TClickCase{3, 1}, TClickCase{4, 1},
                                           TClickCase{5, 1}, TClickCase{6, 1}, TClickCase{7, 1}, TClickCase{8, 0}));

TEST_F(X11Keys, CaretOfAnAccessibleTextFieldComesFromTheAccessibilityBus) {
  // A session bus of our own; the accessibility bus starts from it.
  const TSessionBus bus(desk->Env());
  ASSERT_FALSE(bus.Address().empty()) << "no session bus";
  const std::map<std::string, std::string> env = bus.Env();
  desk->StopHost();
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply, {}, env)) << reply;
  TChildProcess field = desk->Launch({"/usr/bin/python3", VORN_E2E_GTK_TARGET, "Text field"}, env);
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Text field"; }, 20s));
  ::Display* dpy = desk->Driver().Connection();
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 5, 5);
  XSync(dpy, False);
  const auto caretX = [] {
    std::istringstream words(desk->Host("caret").substr(6));
    int x = 0, y = 0;
    words >> x >> y;
    return std::pair{x, y};
  };
  // The field reports its caret as it moves: at the end, then at the start
  // further left on the same line; the pointer stays in the corner.
  Play("tap:End");
  ASSERT_TRUE(WaitFor([&] { return caretX().first > 100; }, 10s)) << desk->Host("caret");
  const auto end = caretX();
  Play("tap:Home");
  EXPECT_TRUE(WaitFor([&] { return caretX().first < end.first - 20; }, 10s)) << desk->Host("caret");
  EXPECT_EQ(caretX().second, end.second);
  desk->StopHost();
  field.Stop();
}

struct TAccessXCase {
  const char* name;
  bool stickyKeysOn;
  bool shortcutsWhileRunning;
};

class X11AccessX : public X11Keys, public ::testing::WithParamInterface<TAccessXCase> {};

TEST_P(X11AccessX, StickyAndSlowKeysShortcutsAreOffWhileRunningOnlyWhereTheFeatureIsOff) {
  ::Display* dpy = desk->Driver().Connection();
  desk->StopHost();
  SetControl(dpy, XkbAccessXKeysMask, true);
  SetControl(dpy, XkbStickyKeysMask, GetParam().stickyKeysOn);
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply)) << reply;
  EXPECT_EQ(AccessXShortcutsOn(dpy), GetParam().shortcutsWhileRunning);
  desk->Host("quit");
  EXPECT_EQ(desk->HostProcess().Wait(), 0);
  EXPECT_TRUE(AccessXShortcutsOn(dpy));
  EXPECT_EQ(ControlOn(dpy, XkbStickyKeysMask), GetParam().stickyKeysOn);
  SetControl(dpy, XkbStickyKeysMask, false);
}

INSTANTIATE_TEST_SUITE_P(Features, X11AccessX,
                         ::testing::Values(TAccessXCase{"StickyKeysOff", false, false},
                                           TAccessXCase{"StickyKeysOn", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class X11Crash : public X11Keys, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    target = std::make_unique<TTargetLog>(desk->OpenTarget("Vorn target"));
    std::string reply;
    // The sanitizer must leave the fatal signals to the program.
    SetControl(desk->Driver().Connection(), XkbAccessXKeysMask, true);
    ASSERT_TRUE(desk->StartHost(reply, {"--chord-mode"}, {{"ASAN_OPTIONS", "handle_segv=0:handle_abort=0:detect_leaks=0"}}))
        << reply;
  }
};

TEST_P(X11Crash, AFatalSignalLeavesTheKeyboardAsItWas) {
  ::Display* dpy = desk->Driver().Connection();
  EXPECT_FALSE(AccessXShortcutsOn(dpy));
  ASSERT_EQ(desk->Host("type é"), "ok");  // leaves a spare key mapped
  Play("+Shift_L +a");                     // a key typed again (held down through XTest) and a hold open
  Settle();
  kill(desk->HostProcess().Pid(), GetParam());
  desk->HostProcess().Wait();
  // After SIGKILL the watchdog hears of the end only as the process goes.
  EXPECT_TRUE(WaitFor([&] { return AccessXShortcutsOn(dpy); }, 2s));
  Play("-a -Shift_L tap:b");
  EXPECT_TRUE(TextBecomes("éb")) << target->Text() << " (a B: Shift stayed down)";
  EXPECT_EQ(XKeysymToKeycode(dpy, XStringToKeysym("eacute")), 0) << "the spare key stayed mapped";
}

// SIGKILL runs no handler: the watchdog sees the program's end.
INSTANTIATE_TEST_SUITE_P(Signals, X11Crash, ::testing::Values(SIGTERM, SIGINT, SIGABRT, SIGSEGV, SIGKILL));

TEST_F(X11Keys, AnOrderlyExitReleasesEveryGrab) {
  Mode("chord");
  Play("+a");
  Settle();
  desk->Host("quit");
  EXPECT_EQ(desk->HostProcess().Wait(), 0);
  Play("-a tap:b");
  EXPECT_TRUE(TextBecomes("b")) << target->Text();
}

TEST(X11Unavailable, AMissingExtensionIsNamedAndTheProgramDoesNotStart) {
  // Of the extensions Vorn needs, Xvfb can leave out XTEST only.
  TXvfbSession session(false, {"-extension", "XTEST"});
  TChildProcess host = session.Start({VORN_E2E_HOST}, true);
  std::string reply;
  ASSERT_TRUE(host.ReadLine(reply, 10s));
  ASSERT_EQ(reply, "error the X server has no XTEST extension");
  EXPECT_EQ(host.Wait(), 1);
}

TEST(X11NoDisplay, AMissingDisplayIsNamedInTheError) {
  TChildProcess host({VORN_E2E_HOST}, {{"DISPLAY", ":9999"}}, true);
  std::string reply;
  ASSERT_TRUE(host.ReadLine(reply, 10s));
  EXPECT_EQ(reply, "error cannot open the X display \":9999\" (is DISPLAY set and the X server running?)");
  EXPECT_EQ(host.Wait(), 1);
}

}  // namespace
}  // namespace vorn::e2e
