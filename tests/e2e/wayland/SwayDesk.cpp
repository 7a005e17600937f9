/*
 * Runs the desk's processes on its own sway and reads their results back from files under fHome:
 * the window writes typed.txt and typed.txt.preedit, and vorn's standard error lands in
 * vorn.stderr, which VornSaid reads both for the start check and for failure messages.
 */
#include "SwayDesk.h"

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DataSetProgram.h"
#include "ProcessIdle.h"
#include "VornComponent.h"
#include "XvfbSession.h"

namespace vorn::e2e {

// fSway is declared before fHome, so the session and its folder exist when Folder is read here.
TSwayDesk::TSwayDesk(const std::string& layout) : fHome(fSway.Folder() + "/home") {
  std::filesystem::create_directories(fHome + "/config/Vorn");
  // The seat has a keyboard before anything asks for one: GTK takes the
  // focus only then, and sway 1.7 needs one for the input method's grab.
  fKeyboard = TChildProcess({VORN_WL_KEYBOARD, layout}, fSway.Env(), true);
  if (fKeyboard.ReadUntil("ready", 10s).empty()) throw std::runtime_error("the test keyboard did not come up");
}

TSwayDesk::~TSwayDesk() {
  // The clients go first; the keyboard stays on the seat until they are gone.
  fWindow.Stop();
  StopVorn();
  fKeyboard.Stop();
}

void TSwayDesk::StartVorn(const std::vector<std::string>& args, const std::string& options,
                          const std::string& dataSet) {
  const std::string program = dataSet.empty() ? VORN_BINARY : ProgramWithDataSet(fHome, VORN_BINARY, dataSet);
  if (!options.empty()) std::ofstream(ConfigFile("options.ini")) << options;
  // sh execs the program ($0) with the remaining arguments ($@) and sends its standard error to
  // the file that VORN_STDERR names.
  std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$VORN_STDERR\"", program};
  argv.insert(argv.end(), args.begin(), args.end());
  auto env = fSway.Env();
  env["HOME"] = fHome;
  env["XDG_CONFIG_HOME"] = fHome + "/config";
  env["VORN_STDERR"] = fHome + "/vorn.stderr";
  fVorn = TChildProcess(argv, env);
  // The wait ends on vorn's message or on its exit; the Running check after it tells the two apart
  // and throws on an exit.
  if (!WaitFor([&] { return VornSaid().find("through the Wayland input method") != std::string::npos || !fVorn.Running(); },
               30s) ||
      !fVorn.Running())
    throw std::runtime_error("vorn is not the input method; it said: " + VornSaid());
  if (!WaitUntilIdle(fVorn.Pid(), 60s)) throw std::runtime_error("vorn stays busy; it said: " + VornSaid());
}

void TSwayDesk::StopVorn() {
  // Only a vorn started here has a Pid above 0; the destructor calls this as well.
  if (fVorn.Pid() > 0) fVorn.Stop(10s);
}

void TSwayDesk::OpenWindow(const std::string& kind) {
  fWindow = TChildProcess({"/usr/bin/python3", VORN_WL_FIELD, "vorn-field", fHome + "/typed.txt", kind},
                          fSway.Env(), true);
  if (fWindow.ReadUntil("ready", 30s).empty()) throw std::runtime_error("the GTK window did not get the focus");
}

void TSwayDesk::Keys(const std::string& script) {
  fKeyboard.WriteLine(script);
  std::string answer;
  // Any answer but "done" within 30 s, such as "error: ...", throws with that answer.
  if (!fKeyboard.ReadLine(answer, 30s) || answer != "done")
    throw std::runtime_error("the test keyboard says \"" + answer + "\" to " + script);
}

std::string TSwayDesk::Typed() const { return FileText(fHome + "/typed.txt"); }

std::string TSwayDesk::Preedit() const { return FileText(fHome + "/typed.txt.preedit"); }

bool TSwayDesk::TypedBecomes(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&] { return Typed() == text; }, timeout);
}

std::string TSwayDesk::VornSaid() const { return FileText(fHome + "/vorn.stderr"); }

}  // namespace vorn::e2e
