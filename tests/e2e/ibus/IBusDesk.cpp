#include "IBusDesk.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "DeskWindows.h"
#include "IBusHome.h"
#include "VornComponent.h"

namespace vorn::e2e {

TE2eDesk* IBusDesk::fDesk = nullptr;
TChildProcess* IBusDesk::fTray = nullptr;

void IBusDesk::SetUpTestSuite() {
  // Windows come and go while the tests look at them: a vanished one is no failure.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  fDesk = new TE2eDesk({"", ""});
  fTray = new TChildProcess(fDesk->Launch({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                                           "--width", "120", "--height", "28"}));
}

void IBusDesk::TearDownTestSuite() {
  delete fTray;
  fTray = nullptr;
  delete fDesk;
  fDesk = nullptr;
}

std::map<std::string, std::string> IBusDesk::Env() const {
  std::map<std::string, std::string> env = fBus->Env();
  env["XDG_CONFIG_HOME"] = fHome + "/config";  // IBus keeps its address there too
  env["XDG_RUNTIME_DIR"] = fHome + "/run";
  env["XDG_CACHE_HOME"] = fHome + "/cache";
  env["IBUS_COMPONENT_PATH"] = fHome + "/components:/usr/share/ibus/component";
  // IBus is how vorn reaches the applications of a Wayland session.
  env["XDG_SESSION_TYPE"] = "wayland";
  // GTK reaches IBus through XIM (ibus-x11): on this desk GTK's own IBus
  // module connects, and focuses its field, but keeps the keys to itself.
  env["GTK_IM_MODULE"] = "xim";
  env["XMODIFIERS"] = "@im=ibus";
  env["NO_AT_BRIDGE"] = "1";
  return env;
}

void IBusDesk::WriteComponent() { WriteVornComponent(fHome + "/components", fHome, VORN_BINARY); }

int IBusDesk::RunIBus(const std::vector<std::string>& args, std::string* out) const {
  std::vector<std::string> argv{"ibus"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> env = Env();
  env["DISPLAY"] = fDesk->Display();
  TChildProcess ibus(argv, env, true);
  std::string line;
  while (ibus.ReadLine(line, 10s))
    if (out) *out += line + "\n";
  return ibus.Wait();
}

void IBusDesk::SetUp() {
  fDpy = Keys().Connection();
  fHome = NewIBusHome("vorn-ibus-e2e");
  ASSERT_FALSE(fHome.empty()) << "no home folder in /tmp";
  fBus = std::make_unique<TSessionBus>();
  ASSERT_FALSE(fBus->Address().empty()) << "no session bus";
  WriteComponent();
  // Not daemonized: it ends with the test (and ends itself when its parent goes).
  fDaemon = fDesk->Launch({"ibus-daemon", "--xim", "--replace", "--cache=none", "--panel=disable"}, Env());
  std::string engines;
  ASSERT_TRUE(WaitFor(
      [&] {
        engines.clear();
        return RunIBus({"list-engine"}, &engines) == 0 && engines.find(" vorn - Vorn") != std::string::npos;
      },
      20s))
      << "IBus does not list Vorn's engine: " << engines;
}

void IBusDesk::TearDown() {
  fField.Stop();
  if (const pid_t vorn = VornPid(); vorn > 0) {
    // Ended as the session's end would end it; it saves what it must.
    kill(vorn, SIGTERM);
    WaitFor([&] { return kill(vorn, 0) != 0; }, 10s);
  }
  fDaemon.Stop();
  fBus.reset();
  std::filesystem::remove_all(fHome);
}

pid_t IBusDesk::VornPid() const {
  std::ifstream in(fHome + "/vorn.pid");
  pid_t pid = 0;
  return in >> pid ? pid : 0;
}

void IBusDesk::OpenField(const std::string& title) {
  const std::vector<std::string> argv{"/usr/bin/python3", VORN_IBUS_FIELD, title, fHome + "/field.txt"};
  fField = TChildProcess(argv, [&] {
    auto env = Env();
    env["DISPLAY"] = fDesk->Display();
    return env;
  }(), true);
  ASSERT_FALSE(fField.ReadUntil("ready", 30s).empty()) << "the GTK field did not come up";
}

TChildProcess IBusDesk::OpenClientField(const std::string& purpose) {
  auto env = Env();
  env["DISPLAY"] = fDesk->Display();
  TChildProcess field({"/usr/bin/python3", VORN_IBUS_CLIENT_FIELD, purpose}, env, true);
  EXPECT_FALSE(field.ReadUntil("ready", 30s).empty()) << "the IBus client field did not come up";
  return field;
}

void IBusDesk::ChooseVorn() {
  // The daemon waits only a few seconds for a starting engine; vorn in a
  // sanitizer build may take longer: choosing again finds it started. (The
  // command's exit code is no answer: it fails for an engine without a
  // keyboard layout of its own.)
  std::string chosen;
  ASSERT_TRUE(WaitFor(
      [&] {
        RunIBus({"engine", "vorn"});
        chosen.clear();
        RunIBus({"engine"}, &chosen);
        return chosen == "vorn\n";
      },
      60s))
      << "IBus's engine is " << chosen << "; vorn said: " << VornSaid();
  ASSERT_TRUE(WaitFor([&] { return TrayIcon(fDpy) != 0; }, 30s)) << "no tray icon; vorn said: " << VornSaid();
  // The icon docks before vorn's event loop runs its first work (the lists
  // load then): the second answer comes after it.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(AnswersPing(fDpy, TrayIcon(fDpy), 60s)) << "vorn does not answer; it said: " << VornSaid();
}

std::string IBusDesk::Typed() const { return FileText(fHome + "/field.txt"); }

bool IBusDesk::TypedBecomes(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Typed() == text; }, timeout);
}

std::string IBusDesk::VornSaid() const { return FileText(fHome + "/vorn.stderr"); }

}  // namespace vorn::e2e
