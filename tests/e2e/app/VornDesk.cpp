#include "VornDesk.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Clipboard.h"
#include "Pointer.h"

namespace vorn::e2e {

TE2eDesk* VornDesk::fDesk = nullptr;
TChildProcess* VornDesk::fTray = nullptr;

void VornDesk::SetUpTestSuite() {
  // Windows come and go while the tests look at them: a vanished one is no failure.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  fDesk = new TE2eDesk({"", VORN_E2E_TARGET});
  fTray = new TChildProcess(fDesk->LaunchTray());
}

void VornDesk::TearDownTestSuite() {
  delete fTray;
  fTray = nullptr;
  delete fDesk;
  fDesk = nullptr;
}

void VornDesk::SetUp() {
  dpy = Keys().Connection();
  ASSERT_TRUE(WaitFor([&] { return XGetSelectionOwner(dpy, XInternAtom(dpy, "_NET_SYSTEM_TRAY_S0", False)) != None; },
                      10s))
      << "no tray host";
  char pattern[] = "/tmp/vorn-app-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fHome = pattern;
  std::filesystem::create_directories(fHome + "/config/Vorn");
  std::filesystem::create_directories(fHome + "/run");
  chmod((fHome + "/run").c_str(), 0700);
  fTarget = std::make_unique<TTargetLog>(fDesk->OpenTarget("Vorn target"));
}

void VornDesk::TearDown() {
  fVorn.Stop();
  fDesk->CloseTargets();
  std::filesystem::remove_all(fHome);
}

std::map<std::string, std::string> VornDesk::Env() const {
  return fDesk->Env({{"XDG_CONFIG_HOME", fHome + "/config"}, {"XDG_RUNTIME_DIR", fHome + "/run"}});
}

void VornDesk::Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> all = Env();
  for (const auto& [k, v] : env) all[k] = v;
  // Its standard error goes to a file the test reads.
  std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$@\" 2>>\"$0\"", fHome + "/vorn.stderr", fBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  fVorn = TChildProcess(argv, all);
  ASSERT_TRUE(WaitFor([&] { return TrayIcon(dpy) != 0 || !fVorn.Running(); }, 20s) && fVorn.Running())
      << "no tray icon; vorn said: " << Stderr();
  // The icon docks before vorn's event loop runs its first work (the lists
  // load then): keys typed meanwhile would wait in the queue. The first
  // answer may come before that work, the second comes after it.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(AnswersPing(dpy, TrayIcon(dpy), 60s)) << "vorn does not answer; it said: " << Stderr();
}

TChildProcess VornDesk::StartAgain(const std::vector<std::string>& args) {
  std::vector<std::string> argv{fBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  return TChildProcess(argv, Env());
}

bool VornDesk::Ends(std::chrono::milliseconds timeout) {
  return WaitFor([&] { return !fVorn.Running(); }, timeout);
}

std::string VornDesk::Stderr() const {
  std::ifstream in(fHome + "/vorn.stderr");
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool VornDesk::Says(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Stderr().find(text) != std::string::npos; }, timeout);
}

bool VornDesk::TypedBecomes(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Typed() == text; }, timeout);
}

bool VornDesk::ShowsWithin(const std::string& name, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Shown(name); }, timeout);
}

void VornDesk::TrayMenu(const std::string& keys) {
  const TBox icon = Box(dpy, TrayIcon(dpy));
  ASSERT_GT(icon.width, 0) << "no tray icon";
  ClickAt(dpy, icon.CentreX(), icon.CentreY(), 3);
  ASSERT_TRUE(WaitFor([&] { return VornMenuShown(dpy); }, 10s)) << "no tray menu";
  Keys().Play(keys);
}

Window VornDesk::ShowOptions() {
  TChildProcess second = StartAgain();
  EXPECT_EQ(second.Wait(), 0);
  Window options = 0;
  // The first showing builds every page (and, with the accessibility bus on,
  // an accessible for every widget): a loaded machine can take a while.
  EXPECT_TRUE(WaitFor([&] { return Viewable(dpy, options = VornWindow(dpy, "Vorn Options")); }, 30s))
      << "no options window; vorn said: " << Stderr();
  EXPECT_TRUE(WaitFor([&] { return Focus(dpy) == options; }, 5s)) << "the options window has no focus";
  return options;
}

void VornDesk::MenuBar(const std::string& keys) {
  // Qt takes Alt alone for the menu bar only once its release is handled;
  // held as long as a hand holds it (a tap of no time at all, passed on by
  // Vorn, is not always taken for one).
  Keys().Play("+Alt_L wait:30 -Alt_L wait:150");
  Keys().Play(keys);
}

std::string VornDesk::CopyLog(int logMenu) {
  std::string toLog;
  for (int i = 0; i < logMenu; ++i) toLog += " tap:Right";
  MenuBar(toLog + " tap:Down");
  EXPECT_TRUE(WaitFor([&] { return VornMenuShown(dpy); }, 5s)) << "no Log menu";
  Keys().Play("tap:Return");
  std::string text;
  WaitFor(
      [&] {
        text = ClipboardText(DisplayName()).value_or("");
        return !text.empty();
      },
      5s);
  return text;
}

void VornDesk::Answer(const std::string& title, const std::string& keys) {
  Window dialog = 0;
  ASSERT_TRUE(WaitFor([&] { return (dialog = VornDialog(dpy, title)) != 0; }, 20s)) << "no \"" << title << "\"";
  ASSERT_TRUE(WaitFor([&] { return Focus(dpy) == dialog; }, 5s)) << "the dialog has no focus";
  Keys().Play(keys);
  EXPECT_TRUE(WaitFor([&] { return VornDialog(dpy, title) == 0; }, 5s)) << "the dialog stays";
}

void VornDesk::Settle() {
  Keys().Play("tap:Shift_R");
  std::this_thread::sleep_for(200ms);
}

}  // namespace vorn::e2e
