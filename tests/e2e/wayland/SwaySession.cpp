/*
 * Starts a private headless sway and removes it together with its folder. The constructor makes
 * the folders, writes the config, starts sway with its log in the folder, then waits until sway
 * answers on its IPC socket. Env gives clients that socket and display; Msg and Screenshot run
 * their programs through Run under it.
 */
#include "SwaySession.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "XvfbSession.h"

namespace vorn::e2e {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* Output = "HEADLESS-1";
constexpr const char* SwayUser = "nobody";

// Runs a program to its end; its exit code, its standard output in out.
int Run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, std::string* out) {
  // Collects lines until ReadLine gives none within 10 s, then Wait gives the exit code.
  TChildProcess child(argv, env, true);
  std::string line, all;
  while (child.ReadLine(line, 10s)) all += line + "\n";
  if (out) *out = all;
  return child.Wait();
}

}  // namespace

TSwaySession::TSwaySession() {
  char folder[] = "/tmp/vorn-sway-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("no folder for sway");
  fFolder = folder;
  // mkdtemp leaves the folder at 0700; 0755 lets nobody, sway's user under root, reach the runtime
  // folder inside it.
  chmod(fFolder.c_str(), 0755);
  fRuntime = fFolder + "/run";
  if (mkdir(fRuntime.c_str(), 0700) != 0) throw std::runtime_error("no runtime folder for sway");
  // sway refuses root: as root the test runs it as nobody, who owns its runtime folder.
  std::vector<std::string> sway{"sway"};
  if (getuid() == 0) {
    const passwd* user = getpwnam(SwayUser);
    if (!user || chown(fRuntime.c_str(), user->pw_uid, user->pw_gid) != 0)
      throw std::runtime_error("no runtime folder for sway's user " + std::string(SwayUser));
    sway = {"setpriv", "--reuid=" + std::to_string(user->pw_uid), "--regid=" + std::to_string(user->pw_gid),
            "--clear-groups", "sway"};
  }
  const std::string config = fFolder + "/sway.config";
  // keyboard_grouping none keeps the test keyboard a device of its own on the seat; the output's
  // name is the one that grim captures in Screenshot.
  std::ofstream(config) << "xwayland disable\n"
                        << "output " << Output << " resolution 1024x768 position 0 0\n"
                        << "default_border none\n"
                        << "seat * keyboard_grouping none\n";
  // Its log goes to the folder: a failing test says where.
  std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$SWAY_LOG\""};
  argv.insert(argv.end(), sway.begin(), sway.end());
  argv.insert(argv.end(), {"-c", config});
  // sway renders in software on a headless backend, and the caller's WAYLAND_DISPLAY and DISPLAY
  // are blanked.
  fSway = TChildProcess(argv,
                        {{"XDG_RUNTIME_DIR", fRuntime}, {"WLR_BACKENDS", "headless"}, {"WLR_RENDERER", "pixman"},
                         {"WLR_LIBINPUT_NO_DEVICES", "1"}, {"HOME", fFolder}, {"WAYLAND_DISPLAY", ""},
                         {"DISPLAY", ""}, {"SWAY_LOG", fFolder + "/sway.log"}});
  // An exited sway ends the wait at once, and the check below throws. fSocket must be found before
  // Msg runs, since Env passes it to swaymsg as SWAYSOCK.
  const bool up = WaitFor(
      [&] {
        if (!fSway.Running()) return true;
        for (const auto& entry : fs::directory_iterator(fRuntime))
          if (entry.path().filename().string().starts_with("sway-ipc.")) fSocket = entry.path();
        return !fSocket.empty() && fs::exists(fRuntime + "/wayland-1") && Msg({"-t", "get_version"}) == 0;
      },
      20s);
  if (!up || !fSway.Running()) throw std::runtime_error("sway did not start; see " + fFolder + "/sway.log");
}

TSwaySession::~TSwaySession() {
  // Errors removing the folder are kept in ignored, so the destructor does not throw.
  fSway.Stop(3000ms);
  std::error_code ignored;
  fs::remove_all(fFolder, ignored);
}

std::map<std::string, std::string> TSwaySession::Env() const {
  return {{"XDG_RUNTIME_DIR", fRuntime}, {"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", fSocket},
          {"DISPLAY", ""}, {"XDG_SESSION_TYPE", "wayland"}, {"GDK_BACKEND", "wayland"}};
}

int TSwaySession::Msg(const std::vector<std::string>& args, std::string* out) const {
  std::vector<std::string> argv{"swaymsg"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, Env(), out);
}

void TSwaySession::Screenshot(const std::string& png) const {
  if (Run({"grim", "-o", Output, png}, Env(), nullptr) != 0) throw std::runtime_error("grim took no screenshot");
}

}  // namespace vorn::e2e
