// Vorn started by IBus minds the field being typed in: no window of its own
// comes up, the start is told by the desktop's notifications, its menu is
// the input method's, and the desktop's setup button opens its options.
#include <fstream>
#include <map>

// gtest before Xlib, whose macros clash with its names.
#include "IBusDesk.h"
#include "DeskWindows.h"

namespace vorn::e2e {
namespace {

constexpr const char* OptionsWindow = "Vorn Options";

// The tray menu's entries, as the input method's menu shows them.
const std::vector<std::string> MenuLabels = {
    "Options (SHIFT + OP)", "Enable  (TAB + SPACE)", "Show Shortcut Help (ZXCV)", "Open Quick Guide (SHIFT+ZXCV)",
    "Add Chord... (UIOP)", "Show Chord List (SHIFT + UIOP)", "Add Word To My Dictionary... (QWER)",
    "Open My Dictionary (SHIFT + QWER)", "Exit"};

// A GNOME desktop has no tray.
class IBusWithoutTray : public IBusDesk {
protected:
  static void SetUpTestSuite() { SetUpDesk(false); }
};

TEST_F(IBusWithoutTray, StartedByIBusItOpensNoWindowAndTellsItsStartByANotification) {
  TChildProcess notifications = StartInSession({"/usr/bin/python3", VORN_NOTIFICATION_SERVER});
  ASSERT_FALSE(notifications.ReadUntil("ready", 30s).empty());
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ::Display* dpy = Keys().Connection();
  const Window field = WindowNamed(dpy, "IBus field");
  ASSERT_NE(field, 0u);
  ASSERT_NO_FATAL_FAILURE(SelectVorn());
  EXPECT_EQ(notifications.ReadUntil("notify", 60s), "notify Vorn Started|Its menu is in the desktop's input-source menu")
      << "vorn said: " << VornSaid();
  Keys().Play("type:hello");
  EXPECT_TRUE(TypedSettlesAs("hello")) << "vorn said: " << VornSaid();
  EXPECT_FALSE(VornWindowShown(dpy, OptionsWindow));
  EXPECT_TRUE(Inside(dpy, Focus(dpy), field)) << "the field keeps the focus";
}

TEST_F(IBusWithoutTray, WithoutANotificationServerTheStartIsLoggedAndTypingGoesOn) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(SelectVorn());
  ASSERT_TRUE(WaitFor([&] { return VornSaid().find("no desktop notification") != std::string::npos; }, 60s))
      << "vorn said: " << VornSaid();
  EXPECT_NE(VornSaid().find("Vorn Started"), std::string::npos) << VornSaid();
  Keys().Play("type:hello");
  EXPECT_TRUE(TypedSettlesAs("hello"));
  EXPECT_FALSE(VornWindowShown(Keys().Connection(), OptionsWindow));
}

// After a crash IBus starts vorn again while the user types: the offer of
// the crash's report waits until the user opens the options.
TEST_F(IBusWithoutTray, TheReportOfACrashWaitsForTheOptionsWindow) {
  std::ofstream(ConfigFile("CrashReport.txt")) << "Vorn ended: a report for the test\n";
  TChildProcess notifications = StartInSession({"/usr/bin/python3", VORN_NOTIFICATION_SERVER});
  ASSERT_FALSE(notifications.ReadUntil("ready", 30s).empty());
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ::Display* dpy = Keys().Connection();
  const Window field = WindowNamed(dpy, "IBus field");
  ASSERT_NO_FATAL_FAILURE(SelectVorn());
  ASSERT_FALSE(notifications.ReadUntil("notify", 60s).empty()) << "vorn said: " << VornSaid();
  Keys().Play("type:hello");
  EXPECT_TRUE(TypedSettlesAs("hello"));
  EXPECT_TRUE(Inside(dpy, Focus(dpy), field)) << "the field keeps the focus";
  const char* offer = "ended unexpectedly when it last ran";
  EXPECT_EQ(VornSaid().find(offer), std::string::npos) << VornSaid();
  TChildProcess settings = StartInSession({"/usr/bin/python3", VORN_IBUS_ENGINE_SETUP, "vorn"});
  EXPECT_TRUE(WaitFor([&] { return VornSaid().find(offer) != std::string::npos; }, 30s)) << VornSaid();
}

using IBusMenu = IBusDesk;

TEST_F(IBusMenu, TheTrayMenuIsTheInputMethodsAndItsOptionsOpenTheOptionsWindow) {
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  TChildProcess field = OpenClientField("free-form", true);
  std::vector<std::string> labels;
  std::map<std::string, std::string> nameOf;
  std::string line;
  while (field.ReadLine(line, 30s) && line != "menu") {
    if (!line.starts_with("prop ")) continue;
    // prop NAME STATE LABEL
    const size_t nameEnd = line.find(' ', 5), stateEnd = line.find(' ', nameEnd + 1);
    const std::string label = line.substr(stateEnd + 1);
    labels.push_back(label);
    nameOf[label] = line.substr(5, nameEnd - 5);
  }
  ASSERT_EQ(labels, MenuLabels) << "vorn said: " << VornSaid();
  ASSERT_FALSE(VornWindowShown(Keys().Connection(), OptionsWindow));
  field.WriteLine("activate " + nameOf[MenuLabels[0]]);
  EXPECT_TRUE(WaitFor([&] { return VornWindowShown(Keys().Connection(), OptionsWindow); }, 10s));
  // The check the tray menu shows goes to the input method's menu too.
  EXPECT_EQ(field.ReadUntil("prop " + nameOf[MenuLabels[0]], 10s),
            "prop " + nameOf[MenuLabels[0]] + " 1 " + MenuLabels[0]);
}

TEST_F(IBusMenu, TheEnginesSetupProgramOpensTheOptionsOfTheRunningVorn) {
  ASSERT_NO_FATAL_FAILURE(OpenField("IBus field"));
  ASSERT_NO_FATAL_FAILURE(ChooseVorn());
  ASSERT_FALSE(VornWindowShown(Keys().Connection(), OptionsWindow));
  TChildProcess settings = StartInSession({"/usr/bin/python3", VORN_IBUS_ENGINE_SETUP, "vorn"});
  EXPECT_EQ(settings.ReadUntil("setup ", 30s), std::string("setup ") + VORN_BINARY + " --options");
  EXPECT_TRUE(WaitFor([&] { return VornWindowShown(Keys().Connection(), OptionsWindow); }, 30s))
      << "vorn said: " << VornSaid();
}

// Vorn not running yet: the setup program starts it, showing its options.
// (It ends with the IBus daemon, which it serves.)
TEST_F(IBusMenu, TheEnginesSetupProgramStartsVornShowingItsOptions) {
  TChildProcess settings = StartInSession({"/usr/bin/python3", VORN_IBUS_ENGINE_SETUP, "vorn"});
  ASSERT_FALSE(settings.ReadUntil("setup ", 30s).empty());
  EXPECT_TRUE(WaitFor([&] { return VornWindowShown(Keys().Connection(), OptionsWindow); }, 60s));
}

}  // namespace
}  // namespace vorn::e2e
