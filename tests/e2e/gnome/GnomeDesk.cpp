#include "GnomeDesk.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "DataSetProgram.h"
#include "IBusHome.h"
#include "VornComponent.h"
#include "XvfbSession.h"

namespace vorn::e2e {
namespace {

std::string Tail(const std::string& text, size_t size = 2000) {
  return text.size() <= size ? text : "..." + text.substr(text.size() - size);
}

}  // namespace

std::map<std::string, std::string> GnomeDesk::Env() const {
  std::map<std::string, std::string> env = fBus->Env();
  env["DBUS_SYSTEM_BUS_ADDRESS"] = fSystemBus->Address();
  env["HOME"] = fHome;
  env["XDG_CONFIG_HOME"] = fHome + "/config";  // the settings (dconf), IBus's address, vorn's settings
  env["XDG_RUNTIME_DIR"] = fHome + "/run";     // the Wayland socket
  env["XDG_CACHE_HOME"] = fHome + "/cache";    // IBus's registry of engines
  env["XDG_SESSION_TYPE"] = "wayland";
  env["IBUS_COMPONENT_PATH"] = fHome + "/components:/usr/share/ibus/component";
  // There is no X display (GNOME Shell runs without Xwayland): vorn's Qt
  // draws off screen, and its hints go through IBus to GNOME Shell.
  env["QT_QPA_PLATFORM"] = "offscreen";
  env["GSETTINGS_BACKEND"] = "dconf";
  env["NO_AT_BRIDGE"] = "1";
  return env;
}

std::map<std::string, std::string> GnomeDesk::ClientEnv() const {
  std::map<std::string, std::string> env = Env();
  env["WAYLAND_DISPLAY"] = "wayland-0";
  env["GDK_BACKEND"] = "wayland";
  // GTK's own Wayland input method: text-input, served by GNOME Shell.
  env["GTK_IM_MODULE"] = "wayland";
  return env;
}

int GnomeDesk::Run(const std::vector<std::string>& argv, std::string* out) const {
  TChildProcess command(argv, ClientEnv(), true);
  std::string line;
  while (command.ReadLine(line, 20s))
    if (out) *out += line + "\n";
  return command.Wait();
}

void GnomeDesk::SetUp() {
  fHome = NewIBusHome("vorn-gnome-e2e");
  ASSERT_FALSE(fHome.empty()) << "no home folder in /tmp";
  fBus = std::make_unique<TSessionBus>();
  ASSERT_FALSE(fBus->Address().empty()) << "no session bus";
  fSystemBus = std::make_unique<TSessionBus>();
  ASSERT_FALSE(fSystemBus->Address().empty()) << "no system bus";
  WriteVornComponent(fHome + "/components", fHome, ProgramWithDataSet(fHome, VORN_BINARY, VORN_SCENARIO_DATA));
  // The daemon GNOME Shell starts reads its registry of engines from the cache.
  std::string said;
  ASSERT_EQ(Run({"ibus", "write-cache"}, &said), 0) << "ibus write-cache: " << said;
  // Vorn is the one input source, as a user of it would set it up; GNOME
  // Shell starts IBus for it. (No tour on the first start.)
  for (const std::vector<std::string>& set :
       {std::vector<std::string>{"org.gnome.desktop.input-sources", "sources", "[('ibus', 'vorn')]"},
        std::vector<std::string>{"org.gnome.shell", "welcome-dialog-last-shown-version", "'999'"}}) {
    std::vector<std::string> argv{"gsettings", "set"};
    argv.insert(argv.end(), set.begin(), set.end());
    said.clear();
    ASSERT_EQ(Run(argv, &said), 0) << "gsettings set " << set[0] << " " << set[1] << ": " << said;
  }
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(WaitForVorn());
  ASSERT_NO_FATAL_FAILURE(StartKeyboard());
}

void GnomeDesk::StartShell() {
  std::vector<std::string> argv;
  std::string script = "unset DISPLAY WAYLAND_DISPLAY; ";
  // Where /run/systemd tells of systemd-logind but none runs (a container),
  // GNOME Shell fails at its start: it gets an empty /run/systemd of its own.
  if (std::filesystem::exists("/run/systemd/seats")) {
    argv = {"unshare", "--mount"};
    script += "mount -t tmpfs none /run/systemd || exit 1; ";
  }
  script += "exec gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x800 >>\"$0\" 2>&1";
  argv.insert(argv.end(), {"/bin/sh", "-c", script, fHome + "/shell.log"});
  fShell = TChildProcess(argv, Env());
  ASSERT_TRUE(WaitFor(
      [&] { return !fShell.Running() || FileText(fHome + "/shell.log").find("GNOME Shell started") != std::string::npos; },
      120s))
      << "GNOME Shell did not start within 120 s. " << Logs();
  ASSERT_TRUE(fShell.Running()) << "GNOME Shell ended at its start. " << Logs();
}

void GnomeDesk::WaitForVorn() {
  // GNOME Shell chooses the engine once IBus is up; the daemon gives a
  // starting engine a few seconds only, and vorn in a sanitizer build may
  // take longer: choosing again finds it started.
  std::string engine;
  ASSERT_TRUE(WaitFor(
      [&] {
        engine.clear();
        Run({"ibus", "engine"}, &engine);
        if (engine == "vorn\n") return true;
        Run({"ibus", "engine", "vorn"});
        return false;
      },
      120s))
      << "IBus's engine is \"" << engine << "\", not vorn. " << Logs();
}

void GnomeDesk::StartKeyboard() {
  fKeys = TChildProcess({"/usr/bin/python3", VORN_REMOTE_KEYS}, ClientEnv(), true);
  std::string line;
  ASSERT_TRUE(fKeys.ReadLine(line, 60s)) << "the remote desktop keyboard said nothing. " << Logs();
  ASSERT_EQ(line, "ready") << "the remote desktop keyboard did not start. " << Logs();
}

::testing::AssertionResult GnomeDesk::Play(const std::string& script) {
  fKeys.WriteLine(script);
  std::string line;
  if (!fKeys.ReadLine(line, 60s)) return ::testing::AssertionFailure() << "keys \"" << script << "\": no answer";
  if (line != "ok") return ::testing::AssertionFailure() << "keys \"" << script << "\": " << line;
  return ::testing::AssertionSuccess();
}

void GnomeDesk::OpenField() {
  fField = TChildProcess({"/usr/bin/python3", VORN_IBUS_FIELD, "Vorn GNOME field", fHome + "/field.txt"},
                         ClientEnv(), true);
  ASSERT_FALSE(fField.ReadUntil("shown", 60s).empty()) << "the GTK window did not come up. " << Logs();
  // GNOME Shell shows its overview at its start and the window waits
  // behind it; Escape leaves the overview and the window gets the focus.
  ASSERT_TRUE(WaitFor(
      [&] {
        Play("tap:Escape");
        return !fField.ReadUntil("ready", 3s).empty();
      },
      60s))
      << "the GTK window never got the focus. " << Logs();
  // The IBus daemon asks vorn for an engine of the window's own as the
  // window takes the focus; keys before vorn has made it go past it. A
  // key tap for vorn to notice the focus (it holds the keys of that moment
  // back until the next ones come), and time for a loaded machine.
  ASSERT_TRUE(Play("tap:Shift_R wait:1500"));
}

::testing::AssertionResult GnomeDesk::SaveScreenshot(const std::string& path) const {
  std::string said;
  if (Run({"/usr/bin/python3", VORN_SHELL_SCREENSHOT, path}, &said) != 0 || !std::filesystem::exists(path))
    return ::testing::AssertionFailure() << "no screenshot in " << path << ": " << said;
  return ::testing::AssertionSuccess();
}

std::string GnomeDesk::Typed() const { return FileText(fHome + "/field.txt"); }

bool GnomeDesk::TypedBecomes(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Typed() == text; }, timeout);
}

std::string GnomeDesk::Logs() const {
  // The shell's script errors say why it ended; its log ends in noise.
  const std::string shellLog = FileText(fHome + "/shell.log");
  std::string errors;
  for (size_t at = shellLog.find("JS ERROR"); at != std::string::npos; at = shellLog.find("JS ERROR", at + 1))
    errors += shellLog.substr(at, shellLog.find('\n', at) - at) + "\n";
  return "GNOME Shell's script errors: " + (errors.empty() ? "none\n" : errors) +
         "GNOME Shell's log ends: " + Tail(shellLog) +
         "\nvorn said: " + Tail(FileText(fHome + "/vorn.stderr"));
}

std::vector<pid_t> GnomeDesk::DeskProcesses() const {
  // Whatever runs in this desk's runtime folder (GNOME Shell, the IBus
  // daemon it starts and starts again when it goes, what that starts).
  const std::string mark = "XDG_RUNTIME_DIR=" + fHome + "/run";
  std::vector<pid_t> pids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ(entry.path() / "environ");
    for (std::string var; std::getline(environ, var, '\0');)
      if (var == mark) {
        pids.push_back(std::stoi(name));
        break;
      }
  }
  return pids;
}

void GnomeDesk::StopShell() {
  std::ifstream pidFile(fHome + "/vorn.pid");
  if (pid_t vorn = 0; pidFile >> vorn && vorn > 0) {
    // Ended as the session's end would end it; it saves what it must.
    kill(vorn, SIGTERM);
    WaitFor([&] { return kill(vorn, 0) != 0; }, 10s);
  }
  fShell.Stop(5000ms);
  for (int signal : {SIGTERM, SIGKILL}) {
    for (pid_t pid : DeskProcesses()) kill(pid, signal);
    if (WaitFor([&] { return DeskProcesses().empty(); }, 10s)) return;
  }
  ADD_FAILURE() << "processes of the desk outlive it";
}

void GnomeDesk::TearDown() {
  fField.Stop();
  fKeys.Stop();
  StopShell();
  fBus.reset();
  fSystemBus.reset();
  if (!fHome.empty()) std::filesystem::remove_all(fHome);
}

}  // namespace vorn::e2e
