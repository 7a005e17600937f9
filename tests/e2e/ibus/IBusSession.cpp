#include "IBusSession.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DataSetProgram.h"
#include "DeskWindows.h"
#include "IBusHome.h"
#include "VornComponent.h"

namespace vorn::e2e {

using namespace std::chrono_literals;

TIBusSession::TIBusSession(TE2eDesk& desk, const std::string& vornBinary, const std::string& dataSet)
    : fDesk(desk), fHome(NewIBusHome("vorn-ibus-e2e")) {
  if (fHome.empty()) throw std::runtime_error("no home folder");
  fBus = std::make_unique<TSessionBus>();
  if (fBus->Address().empty()) throw std::runtime_error("no session bus");
  WriteVornComponent(fHome + "/components", fHome,
                     dataSet.empty() ? vornBinary : ProgramWithDataSet(fHome, vornBinary, dataSet));
  // Not daemonized: it ends with the session (and ends itself when its parent goes).
  fDaemon = fDesk.Launch({"ibus-daemon", "--replace", "--cache=none", "--panel=disable"}, Env());
  std::string engines;
  const bool listed = WaitFor(
      [&] {
        engines.clear();
        return RunIBus({"list-engine"}, &engines) == 0 && engines.find(" vorn - Vorn") != std::string::npos;
      },
      20s);
  if (!listed) throw std::runtime_error("IBus does not list Vorn's engine: " + engines);
}

TIBusSession::~TIBusSession() {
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

std::map<std::string, std::string> TIBusSession::Env() const {
  std::map<std::string, std::string> env = fBus->Env();
  env["DISPLAY"] = fDesk.Display();
  env["XDG_CONFIG_HOME"] = fHome + "/config";  // IBus keeps its address there too
  env["XDG_RUNTIME_DIR"] = fHome + "/run";
  env["XDG_CACHE_HOME"] = fHome + "/cache";
  env["IBUS_COMPONENT_PATH"] = fHome + "/components:/usr/share/ibus/component";
  // IBus is how vorn reaches the applications of a Wayland session.
  env["XDG_SESSION_TYPE"] = "wayland";
  // GTK's own IBus module, as a GNOME or KDE session on X11 sets it.
  env["GTK_IM_MODULE"] = "ibus";
  env["NO_AT_BRIDGE"] = "1";
  return env;
}

int TIBusSession::RunIBus(const std::vector<std::string>& args, std::string* out) const {
  std::vector<std::string> argv{"ibus"};
  argv.insert(argv.end(), args.begin(), args.end());
  TChildProcess ibus(argv, Env(), true);
  std::string line;
  while (ibus.ReadLine(line, 10s))
    if (out) *out += line + "\n";
  return ibus.Wait();
}

pid_t TIBusSession::VornPid() const {
  std::ifstream in(fHome + "/vorn.pid");
  pid_t pid = 0;
  return in >> pid ? pid : 0;
}

void TIBusSession::OpenField(const std::string& title) {
  fField = TChildProcess({"/usr/bin/python3", VORN_IBUS_FIELD, title, fHome + "/field.txt"}, Env(), true);
  if (fField.ReadUntil("ready", 30s).empty()) throw std::runtime_error("the GTK field did not come up");
}

TChildProcess TIBusSession::OpenClientField(const std::string& purpose, bool menu) {
  std::vector<std::string> argv{"/usr/bin/python3", VORN_IBUS_CLIENT_FIELD, purpose};
  if (menu) argv.push_back("menu");
  TChildProcess field(argv, Env(), true);
  if (field.ReadUntil("ready", 30s).empty()) throw std::runtime_error("the IBus client field did not come up");
  return field;
}

void TIBusSession::ChooseVorn(::Display* dpy) {
  SelectVorn();
  if (!WaitFor([&] { return TrayIcon(dpy) != 0; }, 30s))
    throw std::runtime_error("no tray icon; vorn said: " + VornSaid());
  // The icon docks before vorn's event loop runs its first work (the lists
  // load then): the second answer comes after it.
  for (int i = 0; i < 2; ++i)
    if (!AnswersPing(dpy, TrayIcon(dpy), 60s)) throw std::runtime_error("vorn does not answer; it said: " + VornSaid());
}

void TIBusSession::SelectVorn() {
  // The daemon waits only a few seconds for a starting engine; vorn in a
  // sanitizer build may take longer: choosing again finds it started. (The
  // command's exit code is no answer: it fails for an engine without a
  // keyboard layout of its own.)
  std::string chosen;
  const bool isVorn = WaitFor(
      [&] {
        RunIBus({"engine", "vorn"});
        chosen.clear();
        RunIBus({"engine"}, &chosen);
        return chosen == "vorn\n";
      },
      60s);
  if (!isVorn) throw std::runtime_error("IBus's engine is " + chosen + "; vorn said: " + VornSaid());
}

std::string TIBusSession::Typed() const { return FileText(fHome + "/field.txt"); }

bool TIBusSession::TypedBecomes(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Typed() == text; }, timeout);
}

std::string TIBusSession::VornSaid() const { return FileText(fHome + "/vorn.stderr"); }

}  // namespace vorn::e2e
