/*
 * Builds and tears down the desk for the Win32 tests, and reads back what each target window
 * logged. The constructor reads three program paths from the environment and makes a temp folder.
 * It copies the cached Wine prefix into that folder, then starts a wineserver and a key driver on
 * the Xvfb session. Every later child runs with WineEnv, so it uses that private prefix and
 * server. The destructor stops the host and the targets before it kills the wineserver and removes
 * the folder.
 */
#include "WineDesk.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vorn::e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 30s;
constexpr auto kReplyTimeout = 20s;

std::string Required(const char* name) {
  const char* value = std::getenv(name);
  // Fails the constructor before anything has been started.
  if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set (the Windows build's ctest sets it)");
  return value;
}

// Where scripts/wine-run keeps the prefix.
std::string WineCache() {
  // Order of lookup: VORN_WINDOWS_CACHE, then XDG_CACHE_HOME/vorn/windows, then
  // HOME/.cache/vorn/windows.
  if (const char* c = std::getenv("VORN_WINDOWS_CACHE"); c && *c) return c;
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/vorn/windows";
  return std::string(std::getenv("HOME")) + "/.cache/vorn/windows";
}

std::string ReadAll(const std::string& path) {
  // A missing or unreadable file gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

void PrintTo(const TWin32KeyMessage& m, std::ostream* os) {
  *os << (m.down ? "down " : "up ") << m.vk << (m.typed ? " typed" : "") << (m.ctrl ? " ctrl" : "");
}

std::string TWin32TargetLog::Text() const { return ReadAll(fTextFile); }

std::vector<TWin32KeyMessage> TWin32TargetLog::KeyMessages() const {
  std::vector<TWin32KeyMessage> messages;
  // Words are positional: direction, virtual key, source, Ctrl. Only the exact words "down",
  // "typed" and "ctrl" set a flag, and a missing word leaves its flag false.
  std::istringstream lines(ReadAll(fTextFile + ".keys"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string dir, source, ctrl;
    TWin32KeyMessage m;
    words >> dir >> m.vk >> source >> ctrl;
    m.down = dir == "down";
    m.typed = source == "typed";
    m.ctrl = ctrl == "ctrl";
    messages.push_back(m);
  }
  return messages;
}

std::vector<unsigned> TWin32TargetLog::StuckOrStrayKeys() const {
  std::map<unsigned, bool> down;
  std::vector<unsigned> bad;
  for (const TWin32KeyMessage& m : KeyMessages()) {
    // Only typed messages with vk 231 are skipped, so other keys Vorn typed still count.
    if (m.typed && m.vk == 231) continue;  // Vorn's characters
    // An up with no earlier down is stray at once, for example "up 65" first reports 65. Repeated
    // downs keep the key down, and keys still down at the end follow in ascending order.
    if (m.down) down[m.vk] = true;
    else if (!down[m.vk]) bad.push_back(m.vk);
    else down[m.vk] = false;
  }
  for (const auto& [vk, isDown] : down)
    if (isDown) bad.push_back(vk);
  return bad;
}

// True on any down or up of vk that was not typed.
bool TWin32TargetLog::GotFromKeyboard(unsigned vk) const {
  for (const TWin32KeyMessage& m : KeyMessages())
    if (m.vk == vk && !m.typed) return true;
  return false;
}

TWineDesk::TWineDesk()
    : fHostProgram(Required("VORN_WIN32_HOST")),
      fTargetProgram(Required("VORN_WIN32_TARGET")),
      fWineRun(Required("VORN_WINE_RUN")) {
  // mkdtemp rewrites the XXXXXX in place, so tmpl then holds the folder's name.
  char tmpl[] = "/tmp/vorn-wine-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("cannot make a folder for the desk");
  fDir = tmpl;
  // A prefix of its own: its wineserver and its windows meet no other test's.
  const std::string prefix = WineCache() + "/wineprefix";
  // system.reg is taken as the sign of a prefix that is set up.
  if (!std::filesystem::exists(prefix + "/system.reg"))
    throw std::runtime_error("no Wine prefix in " + prefix + "; run scripts/install-deps windows");
  // fDir is already set, so WineEnv names the copy's path.
  if (RunToEnd({"cp", "-a", prefix, fDir + "/wineprefix"}) != 0) throw std::runtime_error("cannot copy the Wine prefix");
  // Started only after the copy, so it serves this desk's prefix. -f keeps it in the foreground
  // and -p keeps it alive between clients.
  fWineServer = fSession.Start({"wineserver", "-f", "-p"}, false, WineEnv());
  fDriver = std::make_unique<TKeyDriver>(fSession.Display());
}

// Programs end before the server that serves them. The folder goes last, with an error_code so
// that the destructor does not throw.
TWineDesk::~TWineDesk() {
  fHost.Stop();
  CloseTargets();
  fDriver.reset();
  RunToEnd({"wineserver", "-k"});
  fWineServer.Stop();
  std::error_code ec;
  std::filesystem::remove_all(fDir, ec);
}

// VORN_WINDOWS_CACHE points at fDir, so a lookup of "<cache>/wineprefix", as WineCache does it,
// finds this desk's copy.
std::map<std::string, std::string> TWineDesk::WineEnv() const {
  return {{"VORN_WINDOWS_CACHE", fDir},
          {"WINEPREFIX", fDir + "/wineprefix"},
          {"WINEDEBUG", "-all"},
          {"TMPDIR", fDir}};
}

int TWineDesk::RunToEnd(const std::vector<std::string>& argv) {
  TChildProcess p = fSession.Start(argv, false, WineEnv());
  return p.Wait();
}

// "/tmp/vorn-wine-ab/target1.txt" becomes "Z:\tmp\vorn-wine-ab\target1.txt", through Wine's Z:
// drive on the root.
std::string TWineDesk::WinePath(const std::string& path) {
  std::string p = "Z:" + path;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

TWin32TargetLog TWineDesk::OpenTarget(const std::string& title, bool passwordField) {
  // The counter is raised first, so the first target writes target1.txt.
  const std::string file = fDir + "/target" + std::to_string(++fTargetCount) + ".txt";
  // Side by side: a click on one never lands on the other.
  const std::string left = std::to_string(fTargetCount % 2 ? 20 : 660);
  // Count 1 gives left 20, 2 gives 660, and 3 gives 20 again.
  std::vector<std::string> argv = {fWineRun, fTargetProgram, "--text", WinePath(file), "--title", title, "--left", left};
  if (passwordField) argv.push_back("--password");
  fPrograms.push_back(fSession.Start(argv, true, WineEnv()));
  // On a timeout the process stays in fPrograms, so CloseTargets still stops it.
  if (fPrograms.back().ReadUntil("ready", kStartTimeout).empty())
    throw std::runtime_error("the target window \"" + title + "\" did not come up");
  Focus(title);
  return TWin32TargetLog(file);
}

void TWineDesk::CloseTargets() {
  for (TChildProcess& p : fPrograms) p.Stop();
  fPrograms.clear();
}

void TWineDesk::LaunchWineProgram(const std::vector<std::string>& argv) {
  std::vector<std::string> all = {fWineRun};
  all.insert(all.end(), argv.begin(), argv.end());
  // Not waited for; it is stopped with the targets.
  fPrograms.push_back(fSession.Start(all, false, WineEnv()));
}

bool TWineDesk::Focus(const std::string& title) {
  // --sync waits for ever for a window that never comes: under a timeout.
  const std::string search = "timeout 20 xdotool search --sync --name '^" + title + "$' | head -n1";
  // Fails, and Focus returns false, when no window was found; otherwise it clicks at 150,80 inside
  // it.
  const std::string click = "w=$(" + search + ") && [ -n \"$w\" ] && xdotool mousemove --window $w 150 80 click 1";
  return RunToEnd({"sh", "-c", click}) == 0;
}

bool TWineDesk::StartHost(std::string& reply, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {fWineRun, fHostProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  fHost = fSession.Start(argv, true, WineEnv());
  // A timeout leaves reply empty; an "error ..." line comes back as it is.
  if (!fHost.ReadLine(reply, kStartTimeout)) reply = "";
  return reply == "ready";
}

int TWineDesk::QuitHost() {
  fHost.WriteLine("quit");
  return fHost.Wait();
}

std::string TWineDesk::Host(const std::string& command) {
  fHost.WriteLine(command);
  std::string reply;
  return fHost.ReadLine(reply, kReplyTimeout) ? reply : "";
}

}  // namespace vorn::e2e
