// vorn -t -c: the built-in scenarios run at start, in the options window,
// on their own data set while the shipped lists are the user's; their result
// line stands in the Debug Log page's text, which a person copies with
// Log > Copy Log.
#include "VornDesk.h"

namespace vorn::e2e {
namespace {

using VornScenarios = VornDesk;

TEST_F(VornScenarios, BuiltInScenariosRunAtStartAndPass) {
  Start({"-t", "-c"});
  Window options = 0;
  ASSERT_TRUE(WaitFor([&] { return Viewable(dpy, options = VornWindow(dpy, "Vorn Options")); }, 10s));
  // A key typed while they run would reach the engine between the scripted
  // ones: the log is read once they have ended, which vorn also tells on
  // its standard error.
  ASSERT_TRUE(Says("Vorn: built-in scenarios: ", 180s)) << Stderr();
  EXPECT_TRUE(Says("Vorn: built-in scenarios: 39 run, 0 failed", 0s)) << Stderr();
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == options; }, 5s));
  constexpr int LogMenu = 2;  // File, Dev, Log
  const std::string log = CopyLog(LogMenu);
  EXPECT_NE(log.find("ALL 39 TESTS PASSED"), std::string::npos) << log;
  EXPECT_EQ(log.find("FAILED"), std::string::npos) << log;
}

}  // namespace
}  // namespace vorn::e2e
