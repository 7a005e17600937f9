// vorn as a person meets it: a private display with openbox and a trayer
// tray, an application to type into, a home of its own for each test, and
// the ways a person reaches vorn: the keyboard, the tray menu, the options
// window and its menus.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DeskWindows.h"
#include "E2eDesk.h"

namespace vorn::e2e {

using namespace std::chrono_literals;

class VornDesk : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // ---- vorn ----
  // Starts vorn (env adds to its environment) and waits until its icon sits
  // in the tray.
  void Start(const std::vector<std::string>& args = {}, const std::map<std::string, std::string>& env = {});
  // From now on vorn is this program (another build, its data folder beside it).
  void UseBinary(const std::string& path) { fBinary = path; }
  // Another start in the same home, as a person would start it again.
  TChildProcess StartAgain(const std::vector<std::string>& args = {});
  bool Running() { return fVorn.Running(); }
  pid_t Pid() const { return fVorn.Pid(); }
  // Waits for vorn's end; false when it is still running after timeout.
  bool Ends(std::chrono::milliseconds timeout = 10s);
  // Waits until vorn has said text on its standard error, where it repeats
  // the text of every message box it shows.
  bool Says(const std::string& text, std::chrono::milliseconds timeout = 10s) const;
  std::string Stderr() const;

  // ---- reaching it ----
  // The tray menu opened by a right click on the icon, then keys played in it.
  void TrayMenu(const std::string& keys);
  // Brings the options window forward by starting vorn again; returns it once shown.
  Window ShowOptions();
  // The options window's menu bar through the keyboard: Alt, then keys.
  void MenuBar(const std::string& keys);
  // Log > Copy Log (the Log menu is the logMenu-th, from 0), then the clipboard.
  std::string CopyLog(int logMenu);
  // A key tap for vorn to notice that the focus came to another window: it
  // holds the keys of that moment back until the next ones come.
  void Settle();

  // ---- the desk ----
  static TKeyDriver& Keys() { return fDesk->Driver(); }
  // Another application to type into, beside the test's own target.
  static TTargetLog OpenTarget(const std::string& title) { return fDesk->OpenTarget(title); }
  static const std::string& DisplayName() { return fDesk->Display(); }
  // The environment of another program on the desk; what env says wins.
  static std::map<std::string, std::string> DeskEnv(std::map<std::string, std::string> env = {}) {
    return fDesk->Env(std::move(env));
  }
  // Runs a program on the display and waits for it (setxkbmap).
  static int RunOnDisplay(const std::vector<std::string>& argv) { return fDesk->Run(argv); }
  // Text typed into the target, as the target shows it.
  std::string Typed() const { return fTarget->Text(); }
  bool TypedBecomes(const std::string& text, std::chrono::milliseconds timeout = 5s) const;
  Window TargetWindow() const { return WindowNamed(dpy, "Vorn target"); }
  std::string ConfigFile(const std::string& name) const { return fHome + "/config/Vorn/" + name; }
  const std::string& Home() const { return fHome; }
  bool Shown(const std::string& name) const { return VornWindowShown(dpy, name); }
  bool ShowsWithin(const std::string& name, std::chrono::milliseconds timeout = 10s) const;
  // Waits for one of vorn's dialogs (a message box, a report), then answers it with keys.
  void Answer(const std::string& title, const std::string& keys);

  ::Display* dpy = nullptr;

private:
  std::map<std::string, std::string> Env() const;

  static TE2eDesk* fDesk;
  static TChildProcess* fTray;
  std::string fHome;
  std::string fBinary = VORN_BINARY;
  std::unique_ptr<TTargetLog> fTarget;
  TChildProcess fVorn;
};

}  // namespace vorn::e2e
