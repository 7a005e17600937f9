// One desk for the end-to-end tests: a private display with a window
// manager, target windows, the host program running the engine on the back end,
// and the key driver. Everything it starts ends with it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KeyDriver.h"
#include "TargetLog.h"
#include "XvfbSession.h"

namespace vorn::e2e {

struct TE2ePrograms {
  std::string host;    // vorn_e2e_host
  std::string target;  // vorn_e2e_target
};

class TE2eDesk {
public:
  explicit TE2eDesk(TE2ePrograms programs);
  ~TE2eDesk();

  // Opens a target window and waits until it has the focus.
  TTargetLog OpenTarget(const std::string& title, bool wmNameOnly = false);
  void CloseTargets();
  // Starts the host with its switches; false (with the reason in reply) when
  // it does not come up.
  bool StartHost(std::string& reply, const std::vector<std::string>& args = {},
                 std::map<std::string, std::string> env = {});
  void StopHost() { fHost.Stop(); }
  TChildProcess& HostProcess() { return fHost; }
  // One command to the host and its one-line answer ("" on timeout).
  std::string Host(const std::string& command);

  TKeyDriver& Driver() { return *fDriver; }
  const std::string& Display() const { return fSession.Display(); }
  // The environment of a program on this desk; what env says wins.
  std::map<std::string, std::string> Env(std::map<std::string, std::string> env = {}) const {
    return fSession.Env(std::move(env));
  }
  // Runs a program on the display and waits for it (setxkbmap, xset).
  int Run(const std::vector<std::string>& argv);
  // Starts a program on the display; it ends with the returned object.
  TChildProcess Launch(const std::vector<std::string>& argv, std::map<std::string, std::string> env = {}) {
    return fSession.Start(argv, false, std::move(env));
  }
  const std::string& Folder() const { return fDir; }
  // A tray host at the bottom right, as a desktop panel has one.
  TChildProcess LaunchTray();
  // An xterm titled "Terminal" whose typed text goes to file as it comes:
  // text as a person sees it in a terminal (TerminalText reads it).
  TChildProcess LaunchTerminal(const std::string& file);
  static std::string TerminalText(const std::string& file);

private:
  TE2ePrograms fPrograms;
  TXvfbSession fSession;
  std::string fDir;
  std::vector<TChildProcess> fTargets;
  TChildProcess fHost;
  std::unique_ptr<TKeyDriver> fDriver;
  int fTargetCount = 0;
};

}  // namespace vorn::e2e
