// vorn as the input method of GNOME's own Wayland session: GNOME Shell
// headless as the compositor, on a session bus and in a home of the test's
// own, with Vorn's engine as the desktop's input source, so that the IBus
// daemon GNOME Shell starts runs the vorn under test (with the scenario data
// set); a native Wayland GTK field; keys from GNOME's remote desktop
// interface, as a remote desktop client would press them.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SessionBus.h"

namespace vorn::e2e {

using namespace std::chrono_literals;

class GnomeDesk : public ::testing::Test {
protected:
  // GNOME Shell up, its IBus daemon running vorn, a keyboard session open.
  void SetUp() override;
  void TearDown() override;

  // A GTK field, shown and focused, with vorn ready for its keys.
  void OpenField();
  // Plays a script of remote_keys.py (tap:a, +Shift_L, type:hello, wait:300).
  ::testing::AssertionResult Play(const std::string& script);

  // GNOME Shell's screen to a PNG file.
  ::testing::AssertionResult SaveScreenshot(const std::string& path) const;

  // The field's text.
  std::string Typed() const;
  bool TypedBecomes(const std::string& text, std::chrono::milliseconds timeout = 10s) const;
  // The ends of GNOME Shell's log and of vorn's standard error, for failures.
  std::string Logs() const;

private:
  std::map<std::string, std::string> Env() const;
  // What a client of the compositor needs besides.
  std::map<std::string, std::string> ClientEnv() const;
  // Runs a command to its end; its exit code, its output in out.
  int Run(const std::vector<std::string>& argv, std::string* out = nullptr) const;
  void StartShell();
  void WaitForVorn();
  void StartKeyboard();
  std::vector<pid_t> DeskProcesses() const;
  // Ends vorn, GNOME Shell and whatever GNOME Shell started.
  void StopShell();

  std::string fHome;
  std::unique_ptr<TSessionBus> fBus;
  // GNOME Shell's system bus: the machine's may be missing or dead, and
  // the shell ends at its start when that bus refuses it.
  std::unique_ptr<TSessionBus> fSystemBus;
  TChildProcess fShell;
  TChildProcess fKeys;
  TChildProcess fField;
};

}  // namespace vorn::e2e
