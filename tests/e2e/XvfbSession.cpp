/*
 * Brings up a private X server. It makes a temporary home with run, cache, config and data
 * folders, and starts Xvfb with -displayfd so that the server chooses its own display number. It
 * can also start openbox and wait until openbox claims the root window's window-manager check
 * property. Env gives each program started through Start that display, that home and its XDG
 * folders, and a session-bus address inside the private run folder. The destructor stops the
 * window manager before the server, then deletes the home.
 */
#include "XvfbSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace vorn::e2e {

namespace {

// Opens a connection of its own on each call. It is true when the root window carries exactly one
// window in _NET_SUPPORTING_WM_CHECK.
bool WindowManagerRunning(const std::string& display) {
  ::Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return false;
  Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  bool ok = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                               &after, &data) == Success &&
            n == 1;
  if (data) XFree(data);
  XCloseDisplay(dpy);
  return ok;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // After the timeout, done() is asked once more, so a condition met during the last sleep still
    // counts.
    if (std::chrono::steady_clock::now() > end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TXvfbSession::TXvfbSession(bool withWindowManager, const std::vector<std::string>& serverArgs) {
  char pattern[] = "/tmp/vorn-desk-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  fHome = pattern;
  // Mode 0700 keeps the folders to their owner.
  for (const char* sub : {"/run", "/cache", "/config", "/data"}) mkdir((fHome + sub).c_str(), 0700);
  // Xvfb picks a free display number itself and writes it to this pipe.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24",
                                   "-nolisten", "tcp", "-noreset"};
  argv.insert(argv.end(), serverArgs.begin(), serverArgs.end());
  fXvfb = TChildProcess(argv);
  // The parent closes its copy of the write end. A server that exits then gives end-of-file on the
  // read end, and the read loop stops instead of waiting for data.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Reads one byte at a time until a newline, a failed read or ten seconds with no data; for
  // example, "1\n" gives the display ":1".
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  fDisplay = ":" + number;
  if (withWindowManager) {
    fWindowManager = Start({"openbox", "--sm-disable"});
    if (!WaitFor([&] { return WindowManagerRunning(fDisplay); }, std::chrono::seconds(10)))
      throw std::runtime_error("openbox did not start on " + fDisplay);
    // It announces itself before its key bindings are all in place.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
}

TXvfbSession::~TXvfbSession() {
  fWindowManager.Stop();
  fXvfb.Stop();
  std::error_code ignored;
  std::filesystem::remove_all(fHome, ignored);
}

std::map<std::string, std::string> TXvfbSession::Env(std::map<std::string, std::string> env) const {
  // emplace keeps a key that is already there, so a caller's value wins: passing DISPLAY=:5 keeps
  // :5.
  env.emplace("DISPLAY", fDisplay);
  env.emplace("HOME", fHome);
  env.emplace("XDG_RUNTIME_DIR", fHome + "/run");
  env.emplace("XDG_CACHE_HOME", fHome + "/cache");
  env.emplace("XDG_CONFIG_HOME", fHome + "/config");
  env.emplace("XDG_DATA_HOME", fHome + "/data");
  // No session bus but the test's own: none of the machine's user session.
  env.emplace("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + fHome + "/run/no-session-bus");
  return env;
}

TChildProcess TXvfbSession::Start(const std::vector<std::string>& argv, bool pipeStdio,
                                  std::map<std::string, std::string> env) const {
  return TChildProcess(argv, Env(std::move(env)), pipeStdio);
}

}  // namespace vorn::e2e
