// The X server going away under a running vorn (the session ended, the
// display was shut down): what the person taught it in this run is on disk
// afterwards, though nothing was saved before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "DeskWindows.h"
#include "KeyDriver.h"
#include "ProcessIdle.h"
#include "TargetLog.h"
#include "XvfbSession.h"

namespace vorn::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(VornServerEnd, WordsLearnedInThisRunAreSavedWhenTheServerGoesAway) {
  char pattern[] = "/tmp/vorn-server-end-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string home = pattern;
  fs::create_directories(home + "/config/Vorn");
  fs::create_directories(home + "/run");
  chmod((home + "/run").c_str(), 0700);

  auto session = std::make_unique<TXvfbSession>();
  // No tray on this desktop: the options window opens at start.
  TChildProcess vorn({"/bin/sh", "-c", "exec \"$@\" 2>>\"$0\"", home + "/vorn.stderr", VORN_BINARY},
                     session->Env({{"XDG_CONFIG_HOME", home + "/config"}, {"XDG_RUNTIME_DIR", home + "/run"}}));
  ::Display* dpy = XOpenDisplay(session->Display().c_str());
  ASSERT_NE(dpy, nullptr);
  ASSERT_TRUE(WaitFor([&] { return VornWindowShown(dpy, "Vorn Options"); }, 30s)) << ReadFile(home + "/vorn.stderr");
  XCloseDisplay(dpy);  // nothing of the test may hold the display when it goes
  ASSERT_TRUE(WaitUntilIdle(vorn.Pid(), 120s)) << "vorn stays busy";

  const std::string log = home + "/target.log";
  TChildProcess target = session->Start({VORN_E2E_TARGET, "--log", log, "--title", "Notes"}, true);
  ASSERT_FALSE(target.ReadUntil("ready", 10s).empty()) << "no window to type into";
  const TTargetLog typed(log);
  {
    // The first word after the focus came here is not followed (vorn cannot
    // know what the window held); the next two are, and make a sequence.
    TKeyDriver keys(session->Display());
    keys.Play("wait:300 type:so tap:space wait:200 type:just tap:space wait:200 type:learned tap:space");
  }
  ASSERT_TRUE(WaitFor([&] { return typed.Text().find("learned ") != std::string::npos; }, 30s)) << typed.Text();
  ASSERT_TRUE(WaitUntilIdle(vorn.Pid(), 60s)) << "vorn stays busy after the keys";

  session.reset();
  ASSERT_TRUE(WaitFor([&] { return !vorn.Running(); }, 60s)) << "vorn outlived its display";
  EXPECT_NE(ReadFile(home + "/config/Vorn/mySeqCompletions.lst").find("just|learned"), std::string::npos)
      << ReadFile(home + "/vorn.stderr");
  fs::remove_all(home);
}

}  // namespace
}  // namespace vorn::e2e
