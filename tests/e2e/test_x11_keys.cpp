// The X11 back end on a real (virtual) display: what reaches the focused
// window, what the key queue hears, and what the window queries answer.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <fstream>
#include <sstream>
#include <iterator>

#include <chrono>
#include <thread>

#include "E2eDesk.h"

using namespace std::chrono_literals;

namespace vorn::e2e {
namespace {

class X11Keys : public ::testing::Test {
protected:
  static void SetUpTestSuite() { desk = new TE2eDesk({VORN_E2E_HOST, VORN_E2E_TARGET}); }
  static void TearDownTestSuite() {
    delete desk;
    desk = nullptr;
  }

  void SetUp() override {
    target = std::make_unique<TTargetLog>(desk->OpenTarget("Vorn target"));
    std::string reply;
    ASSERT_TRUE(desk->StartHost(reply)) << reply;
  }
  void TearDown() override {
    desk->StopHost();
    desk->CloseTargets();
  }

  static void Mode(const std::string& mode) { ASSERT_EQ(desk->Host("mode " + mode), "ok"); }
  static void Play(const std::string& script) { desk->Driver().Play(script); }
  static unsigned Key(const std::string& name) { return desk->Driver().KeycodeOf(name); }
  // Lets every event so far reach the host and the target.
  static void Settle() {
    desk->Host("sync");
    std::this_thread::sleep_for(100ms);
    desk->Host("sync");
  }
  bool TextBecomes(const std::string& text) {
    return WaitFor([&] { return target->Text() == text; }, 5s);
  }
  void ExpectNoStuckOrStrayKeys() {
    EXPECT_EQ(target->StuckKeys(), std::vector<unsigned>{});
    EXPECT_EQ(target->StrayReleases(), std::vector<unsigned>{});
    EXPECT_EQ(desk->Host("sync"), "synced") << "a hold outlived its keys";
  }

  static TE2eDesk* desk;
  std::unique_ptr<TTargetLog> target;
};

TE2eDesk* X11Keys::desk = nullptr;

TEST_F(X11Keys, PassedKeysReachTheWindowUnchangedAndInOrder) {
  Mode("pass");
  Play("type:the tap:space type:quick tap:space type:fox +Shift_L tap:a -Shift_L tap:1 tap:semicolon");
  ASSERT_TRUE(TextBecomes("the quick foxA1;")) << target->Text();
  Settle();
  EXPECT_EQ(desk->Host("heard").substr(0, 26), "heard 84+ 84- 72+ 72- 69+ ");
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Keys, HookHearsEachKeyOnceWithItsVirtualKey) {
  Mode("pass");
  Play("tap:a tap:BackSpace tap:Tab tap:Return tap:Escape tap:space tap:Left tap:Delete tap:comma "
       "tap:slash tap:apostrophe +Shift_L -Shift_L +Control_R -Control_R");
  Settle();
  EXPECT_EQ(desk->Host("heard"),
            "heard 65+ 65- 8+ 8- 9+ 9- 13+ 13- 27+ 27- 32+ 32- 37+ 37- 46+ 46- 188+ 188- 191+ 191- 222+ 222- "
            "160+ 160- 163+ 163-");
}

struct TChordCase {
  const char* name;
  const char* script;  // keys of one chord, then the trigger j
};

class X11Chords : public X11Keys, public ::testing::WithParamInterface<TChordCase> {};

TEST_P(X11Chords, SwallowedKeysNeverReachTheWindowAndLeaveNothingBehind) {
  Mode("swallow");
  ASSERT_EQ(desk->Host("word Wow"), "ok");
  Play(GetParam().script);
  ASSERT_TRUE(TextBecomes("Wow")) << target->Text();
  Settle();
  EXPECT_EQ(target->Text(), "Wow");
  for (const char* key : {"a", "k", "s", "d", "f", "j", "l", "space"}) EXPECT_FALSE(target->Pressed(Key(key))) << key;
  ExpectNoStuckOrStrayKeys();
}

INSTANTIATE_TEST_SUITE_P(
    Rollover, X11Chords,
    ::testing::Values(TChordCase{"Taps", "type:asdf tap:j"},
                      TChordCase{"ReleasedInPressOrder", "+a wait:5 +k wait:5 -a wait:5 -k wait:5 tap:j"},
                      TChordCase{"ReleasedInReverse", "+a wait:5 +k wait:5 -k wait:5 -a wait:5 tap:j"},
                      TChordCase{"ThreeKeysMixed", "+s +d +f wait:5 -d wait:5 -s -f wait:5 tap:j"},
                      TChordCase{"TwoChordsRolledOver",
                                 "+a wait:5 +k wait:5 -a wait:5 +s wait:5 -k wait:5 +l wait:5 -s -l wait:5 tap:j"},
                      TChordCase{"WithSpace", "+space wait:5 +k wait:5 -space wait:5 -k wait:5 tap:j"},
                      TChordCase{"AtFullSpeed", "+a +k -a -k +s +d -d -s tap:j"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11Keys, KeysPassedDuringAHoldReachTheWindowAndTheHeldKeyStaysSwallowed) {
  Mode("swallow");
  ASSERT_EQ(desk->Host("word W"), "ok");
  Play("+d wait:10 +Shift_L wait:10 -Shift_L wait:10 +Left wait:10 -Left wait:10 -d wait:10 tap:j");
  ASSERT_TRUE(TextBecomes("W")) << target->Text();
  Settle();
  EXPECT_FALSE(target->Pressed(Key("d")));
  EXPECT_TRUE(target->Pressed(Key("Left")));
  EXPECT_TRUE(target->Pressed(Key("Shift_L")));
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Keys, TextTypedWhileASwallowedKeyIsHeldArrivesAndTheKeyStaysSwallowed) {
  Mode("swallow");
  Play("+d wait:10");
  ASSERT_EQ(desk->Host("type xyz"), "ok");
  Play("wait:10 tap:k wait:10 -d");
  ASSERT_TRUE(TextBecomes("xyz")) << target->Text();
  Settle();
  EXPECT_EQ(target->Text(), "xyz");
  EXPECT_FALSE(target->Pressed(Key("d")));
  EXPECT_FALSE(target->Pressed(Key("k")));
  EXPECT_EQ(target->StuckKeys(), std::vector<unsigned>{});
}

TEST_F(X11Keys, AKeyCombinationAnotherProgramHoldsLeavesTheOthersSwallowed) {
  ::Display* other = desk->Driver().Connection();
  const unsigned q = Key("q");
  XGrabKey(other, int(q), ShiftMask, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
  XSync(other, False);
  desk->StopHost();  // start again so that the grabs meet the other program's
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply)) << reply;
  Mode("swallow");
  ASSERT_EQ(desk->Host("word ok"), "ok");
  Play("tap:q +Caps_Lock -Caps_Lock tap:q tap:Caps_Lock tap:j");
  ASSERT_TRUE(TextBecomes("ok")) << target->Text();
  Settle();
  EXPECT_FALSE(target->Pressed(q));
  XUngrabKey(other, int(q), ShiftMask, DefaultRootWindow(other));
  XSync(other, False);
}

TEST_F(X11Keys, TabAndEscapeFollowTheirOwnFlag) {
  Mode("tabesc");
  Play("tap:a tap:Tab tap:Escape tap:b");
  ASSERT_TRUE(TextBecomes("ab")) << target->Text();
  Settle();
  EXPECT_FALSE(target->Pressed(Key("Tab")));
  EXPECT_FALSE(target->Pressed(Key("Escape")));
  ExpectNoStuckOrStrayKeys();
}

TEST_F(X11Keys, TheGrabsFollowTheFlagsWhenTheyChange) {
  Mode("swallow");
  Play("tap:a");
  Settle();
  Mode("pass");
  Play("tap:b");
  ASSERT_TRUE(TextBecomes("b")) << target->Text();
  Mode("swallow");
  Play("tap:c");
  Settle();
  EXPECT_EQ(target->Text(), "b");
  ExpectNoStuckOrStrayKeys();
}

class X11Shortcuts : public X11Keys, public ::testing::WithParamInterface<const char*> {};

TEST_P(X11Shortcuts, CtrlCReachesTheWindowAsCtrlC) {
  Mode(GetParam());
  // The engine sees Ctrl at its next tick, as a person's next key would.
  Play("+Control_L wait:40 tap:c wait:10 -Control_L");
  Settle();
  bool ctrlC = false;
  for (const TTargetEvent& e : target->KeyEvents())
    ctrlC = ctrlC || (e.press && e.keycode == Key("c") && (e.state & ControlMask));
  EXPECT_TRUE(ctrlC);
  ExpectNoStuckOrStrayKeys();
}

TEST_P(X11Shortcuts, AltTabSwitchesWindowsAndIsNeitherQueuedNorSwallowed) {
  Mode(GetParam());
  const std::string first = desk->Host("foreground").substr(11);
  desk->OpenTarget("Second window");
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Second window"; }, 5s));
  // Both windows in the window manager's focus history, the second on top.
  const std::string second = desk->Host("foreground").substr(11);
  for (const std::string& w : {first, second}) desk->Host("giveback " + w);
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Second window"; }, 5s));
  desk->Host("heard");
  // The window manager may still be busy with the focus changes above: a
  // switch it missed is tried again (a swallowed Alt+Tab never switches).
  bool switched = false;
  for (int attempt = 0; attempt < 3 && !switched; ++attempt) {
    Play("+Alt_L wait:20 tap:Tab wait:20 -Alt_L");
    switched = WaitFor([] { return desk->Host("title") == "title Vorn target"; }, 2s);
  }
  EXPECT_TRUE(switched);
  EXPECT_EQ(desk->Host("heard"), "heard ");
}

INSTANTIATE_TEST_SUITE_P(BothModes, X11Shortcuts, ::testing::Values("pass", "swallow", "tabesc"));

TEST_F(X11Keys, TypedTextArrivesIncludingCharactersNoKeyCarries) {
  const std::string text = "Grüße, naïve café — 😀 ½!";
  ASSERT_EQ(desk->Host("type " + text), "ok");
  ASSERT_TRUE(TextBecomes(text)) << target->Text();
  ASSERT_EQ(desk->Host("backspaces 3"), "ok");
  EXPECT_TRUE(TextBecomes("Grüße, naïve café — 😀")) << target->Text();
  ExpectNoStuckOrStrayKeys();
  EXPECT_EQ(desk->Host("heard"), "heard ") << "our own output came back into the key queue";
}

TEST_F(X11Keys, TextReachesATerminalAsAPersonWouldSeeIt) {
  const std::string file = desk->Folder() + "/terminal.txt";
  TChildProcess terminal = desk->Launch(
      {"xterm", "-title", "Terminal", "-e", "sh", "-c", "stty -icanon -echo min 1; exec cat > " + file});
  ASSERT_TRUE(WaitFor([] { return desk->Host("title") == "title Terminal"; }, 10s));
  const auto contents = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Mode("swallow");
  ASSERT_EQ(desk->Host("word chord "), "ok");
  Play("+a wait:5 +k wait:5 -a wait:5 -k tap:j");
  ASSERT_TRUE(WaitFor([&] { return contents() == "chord "; }, 5s)) << contents();
  ASSERT_EQ(desk->Host("type naïve — ½ 😀"), "ok");
  EXPECT_TRUE(WaitFor([&] { return contents() == "chord naïve — ½ 😀"; }, 5s)) << contents();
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

TEST_F(X11Keys, GermanLayoutGivesTheRightCharactersBothWays) {
  ASSERT_EQ(desk->Run({"setxkbmap", "de"}), 0);
  Settle();
  Mode("pass");
  desk->Host("chars");
  Play("at:AB01 at:AD06 at:AC11 at:AE01");
  ASSERT_TRUE(TextBecomes("yzä1")) << target->Text();
  Settle();
  EXPECT_EQ(desk->Host("heard"), "heard 89+ 89- 90+ 90- 222+ 222- 49+ 49-");
  EXPECT_EQ(desk->Host("chars"), "chars yzä1");
  for (auto [place, shifted] : {std::pair{"AC11", "Ä"}, std::pair{"AE01", "!"}, std::pair{"AE03", "§"},
                                std::pair{"AB01", "Y"}})
    EXPECT_EQ(desk->Host("shifted " + std::to_string(desk->Driver().KeycodeAt(place))),
              std::string("shifted ") + shifted);
  ASSERT_EQ(desk->Host("type zyäÖß@"), "ok");
  EXPECT_TRUE(TextBecomes("yzä1zyäÖß@")) << target->Text();
  Mode("swallow");
  ASSERT_EQ(desk->Host("word ü"), "ok");
  Play("at:AC11 tap:j");
  EXPECT_TRUE(TextBecomes("yzä1zyäÖß@ü")) << target->Text();
  ASSERT_EQ(desk->Run({"setxkbmap", "us"}), 0);
  ExpectNoStuckOrStrayKeys();
}

struct TStormCase {
  const char* mode;
  int rounds;
};

class X11Storm : public X11Keys, public ::testing::WithParamInterface<TStormCase> {};

TEST_P(X11Storm, AThousandKeyEventsAtFullSpeedEndWithExactlyTheExpectedText) {
  Mode(GetParam().mode);
  ASSERT_EQ(desk->Host("word x"), "ok");
  std::string expected;
  TKeyDriver& keys = desk->Driver();
  const unsigned a = Key("a"), s = Key("s"), space = Key("space"), j = Key("j");
  for (int i = 0; i < GetParam().rounds; ++i) {  // 4 keys, 8 events a round
    for (unsigned kc : {a, s, space, j}) {
      keys.Press(kc);
      keys.Release(kc);
    }
    expected += std::string(GetParam().mode) == "pass" ? "as j" : "x";
  }
  ASSERT_TRUE(WaitFor([&] { return target->Text().size() >= expected.size(); }, 30s))
      << target->Text() << " heard " << desk->Host("heard").size();
  Settle();
  EXPECT_EQ(target->Text(), expected);
  // At full speed a release can slip past while a hold is handed back after
  // a replay (a stray release, which applications ignore); none may stick.
  EXPECT_EQ(target->StuckKeys(), std::vector<unsigned>{});
  EXPECT_EQ(desk->Host("sync"), "synced") << "a hold outlived its keys";
}

INSTANTIATE_TEST_SUITE_P(BothModes, X11Storm, ::testing::Values(TStormCase{"pass", 125}, TStormCase{"swallow", 125}),
                         [](const auto& info) { return std::string(info.param.mode); });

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
}

TEST_F(X11Keys, FocusChangeIsReportedOnceAndForegroundCanBeGivenBack) {
  EXPECT_EQ(desk->Host("focus"), "focus 1");
  EXPECT_EQ(desk->Host("focus"), "focus 0");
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
  TChildProcess bus({"dbus-daemon", "--session", "--nofork", "--print-address"}, {}, true);
  std::string address;
  ASSERT_TRUE(bus.ReadLine(address, 10s));
  const std::map<std::string, std::string> env = {{"DBUS_SESSION_BUS_ADDRESS", address}};
  desk->StopHost();
  std::string reply;
  ASSERT_TRUE(desk->StartHost(reply, env)) << reply;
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
  bus.Stop();
}

bool ControlOn(::Display* dpy, unsigned control) {
  XkbDescPtr xkb = XkbAllocKeyboard();
  XkbGetControls(dpy, XkbAllControlsMask, xkb);
  const bool on = xkb->ctrls->enabled_ctrls & control;
  XkbFreeKeyboard(xkb, 0, True);
  return on;
}

void SetControl(::Display* dpy, unsigned control, bool on) {
  XkbChangeEnabledControls(dpy, XkbUseCoreKbd, control, on ? control : 0);
  XSync(dpy, False);
}

bool AccessXShortcutsOn(::Display* dpy) { return ControlOn(dpy, XkbAccessXKeysMask); }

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
    ASSERT_TRUE(desk->StartHost(reply, {{"ASAN_OPTIONS", "handle_segv=0:handle_abort=0:detect_leaks=0"}})) << reply;
  }
};

TEST_P(X11Crash, AFatalSignalLeavesTheKeyboardAsItWas) {
  ::Display* dpy = desk->Driver().Connection();
  EXPECT_FALSE(AccessXShortcutsOn(dpy));
  Mode("swallow");
  ASSERT_EQ(desk->Host("type é"), "ok");  // leaves a spare key mapped
  Play("+a");                              // and a hold open
  Settle();
  kill(desk->HostProcess().Pid(), GetParam());
  desk->HostProcess().Wait();
  EXPECT_TRUE(AccessXShortcutsOn(dpy));
  Play("-a tap:b");
  EXPECT_TRUE(TextBecomes("éb")) << target->Text();
  EXPECT_EQ(XKeysymToKeycode(dpy, XStringToKeysym("eacute")), 0) << "the spare key stayed mapped";
}

INSTANTIATE_TEST_SUITE_P(Signals, X11Crash, ::testing::Values(SIGTERM, SIGINT, SIGABRT, SIGSEGV));

TEST_F(X11Keys, AnOrderlyExitReleasesEveryGrab) {
  Mode("swallow");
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
