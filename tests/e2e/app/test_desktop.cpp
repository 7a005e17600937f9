// Vorn among the desktop's conventions: a click on the tray icon opens the
// options, the hint stands at the caret on a scaled desktop, and a Wayland
// session is told once at start without getting in the way of typing.
#include <fstream>
#include <thread>

#include "ProcessIdle.h"
#include "SessionBus.h"
#include "VornDesk.h"
// After the tests' header: X11's macros would spoil gtest's.
#include "Pointer.h"

namespace vorn::e2e {
namespace {

using VornDesktop = VornDesk;

class VornTrayClick : public VornDesk, public ::testing::WithParamInterface<int> {};

TEST_P(VornTrayClick, OpensTheOptionsWindowAndItStaysOpen) {
  Start();
  const TBox icon = Box(dpy, TrayIcon(dpy));
  ASSERT_GT(icon.width, 0) << "no tray icon";
  for (int i = 0; i < GetParam(); ++i) ClickAt(dpy, icon.CentreX(), icon.CentreY(), 1);
  EXPECT_TRUE(ShowsWithin("Vorn Options", 10s)) << GetParam() << " click(s) opened no options window";
  // A double click arrives as a click and then a double click: both show it.
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(Shown("Vorn Options"));
  EXPECT_FALSE(VornMenuShown(dpy)) << "a left click opens no menu";
}

INSTANTIATE_TEST_SUITE_P(Clicks, VornTrayClick, ::testing::Values(1, 2),
                         [](const auto& info) { return std::string(info.param == 1 ? "click" : "doubleClick"); });

// An accessible GTK field tells its caret over the accessibility bus in
// device pixels; Vorn, scaled or not, puts the hint just below that caret.
class VornCaretPlace : public VornDesk, public ::testing::WithParamInterface<const char*> {};

TEST_P(VornCaretPlace, HintStandsBelowTheCaretOfTheField) {
  TSessionBus bus(DeskEnv());
  ASSERT_FALSE(bus.Address().empty()) << "no session bus";
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\nShowFullWords=True\n";
  Start({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}, {"QT_SCALE_FACTOR", GetParam()}});
  TChildProcess field({"/usr/bin/python3", VORN_E2E_GTK_TARGET, "Text field"}, DeskEnv(bus.Env()));
  Window fieldWindow = 0;
  ASSERT_TRUE(WaitFor([&] { return Viewable(dpy, fieldWindow = WindowNamed(dpy, "Text field")); }, 20s));
  Activate(dpy, fieldWindow);
  ASSERT_TRUE(WaitFor([&] { return Inside(dpy, Focus(dpy), fieldWindow); }, 5s)) << "the field has no focus";
  // The pointer far from the field: a hint placed by it would stand elsewhere.
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 1000, 700);
  XSync(dpy, False);
  Settle();
  Keys().Play("tap:End tap:space type:the tap:space type:qu");
  ASSERT_TRUE(ShowsWithin("Vorn Tip", 10s)) << "no hint";
  const TBox fieldBox = Box(dpy, fieldWindow);
  // The field reports its caret as it moves: the hint follows the last report.
  TBox hint;
  const bool beside = WaitFor(
      [&] {
        hint = Box(dpy, VornWindow(dpy, "Vorn Tip"));
        return hint.x > fieldBox.x && hint.x < fieldBox.x + fieldBox.width && hint.y > fieldBox.y &&
               hint.y < fieldBox.y + fieldBox.height + hint.height;
      },
      5s);
  EXPECT_TRUE(beside) << "hint at " << hint.x << "," << hint.y << " " << hint.width << "x" << hint.height
                      << "; field at " << fieldBox.x << "," << fieldBox.y << " " << fieldBox.width << "x"
                      << fieldBox.height;
  field.Stop();
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, VornCaretPlace, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string("scale") + info.param; });

// Started in a Wayland session (on Xwayland): said once, and typing goes on.
struct TWaylandCase {
  const char* name;
  std::map<std::string, std::string> env;
};

class VornWaylandSession : public VornDesk, public ::testing::WithParamInterface<TWaylandCase> {};

constexpr const char* WaylandNotice = "This is a Wayland session: Vorn can only hear and type into windows";

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_P(VornWaylandSession, ToldOnceAtStartAndTypingGoesOn) {
  std::ofstream(ConfigFile("options.ini")) << "[Completion]\nCompletionEnabled=True\n";
  const Window target = TargetWindow();
  Start({}, GetParam().env);
  EXPECT_TRUE(Says(WaylandNotice));
  Settle();
  Keys().Play("type:plain tap:space type:words");
  EXPECT_TRUE(TypedBecomes("plain words")) << Typed();
  EXPECT_EQ(Focus(dpy), target) << "the notice took the keyboard";
  EXPECT_EQ(Count(Stderr(), WaylandNotice), 1u) << Stderr();
  // Brought forward by a second start, Vorn says nothing more.
  ShowOptions();
  EXPECT_EQ(Count(Stderr(), WaylandNotice), 1u) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(
    Variables, VornWaylandSession,
    ::testing::Values(TWaylandCase{"waylandDisplay", {{"WAYLAND_DISPLAY", "wayland-0"}}},
                      TWaylandCase{"sessionType", {{"XDG_SESSION_TYPE", "wayland"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VornDesktop, NoWaylandNoticeInAnX11Session) {
  Start({}, {{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", ""}});
  // Ready to type into: its lists are loaded.
  ASSERT_TRUE(WaitUntilIdle(Pid(), 120s)) << "vorn stays busy";
  Keys().Play("type:x");
  ASSERT_TRUE(TypedBecomes("x")) << Typed();
  EXPECT_EQ(Count(Stderr(), "Wayland"), 0u) << Stderr();
}

}  // namespace
}  // namespace vorn::e2e
