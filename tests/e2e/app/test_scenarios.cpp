// vorn -t -c: the built-in scenarios run at start, in the options window,
// and their result line stands in the Debug Log page's text, which a person
// copies with Log > Copy Log.
#include <thread>

#include "VornDesk.h"

namespace vorn::e2e {
namespace {

using VornScenarios = VornDesk;

TEST_F(VornScenarios, BuiltInScenariosRunAtStartAndPass) {
  Start({"-t", "-c"});
  Window options = 0;
  ASSERT_TRUE(WaitFor([&] { return Viewable(dpy, options = VornWindow(dpy, "Vorn Options")); }, 10s));
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == options; }, 5s));
  constexpr int LogMenu = 2;  // File, Dev, Log
  std::string log;
  const bool ended = WaitFor(
      [&] {
        std::this_thread::sleep_for(3s);
        log = CopyLog(LogMenu);
        return log.find(" TESTS PASSED") != std::string::npos || log.find(" FAILED\n") != std::string::npos;
      },
      180s);
  ASSERT_TRUE(ended) << log;
  EXPECT_NE(log.find("ALL 39 TESTS PASSED"), std::string::npos) << log;
}

}  // namespace
}  // namespace vorn::e2e
