// One desk for the Win32 end-to-end tests: a private Xvfb display (no
// window manager: Wine's windows are unmanaged), a copy of the Wine prefix
// with a wineserver of its own, Windows programs started on it, and the key
// driver that types on the display's keyboard. Everything it starts ends
// with it, the wineserver by `wineserver -k` on its own prefix.
//
// The programs: VORN_WIN32_HOST and VORN_WIN32_TARGET (the Windows build's),
// VORN_WINE_RUN (scripts/wine-run); the prefix is the one wine-run uses.
#pragma once
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KeyDriver.h"
#include "XvfbSession.h"

namespace vorn::e2e {

// What a target window got: its text and its key messages.
struct TWin32KeyMessage {
  bool down = false;
  unsigned vk = 0;
  bool typed = false;  // sent by Vorn
  bool ctrl = false;   // Ctrl was held
  bool operator==(const TWin32KeyMessage&) const = default;
};
void PrintTo(const TWin32KeyMessage& m, std::ostream* os);

class TWin32TargetLog {
public:
  explicit TWin32TargetLog(std::string textFile) : fTextFile(std::move(textFile)) {}
  std::string Text() const;  // UTF-8
  std::vector<TWin32KeyMessage> KeyMessages() const;
  // Keys from the keyboard pressed and never released, or released unpressed.
  std::vector<unsigned> StuckOrStrayKeys() const;
  bool GotFromKeyboard(unsigned vk) const;

private:
  std::string fTextFile;
};

class TWineDesk {
public:
  // Throws when a program is missing or the display or Wine does not come up.
  TWineDesk();
  ~TWineDesk();
  TWineDesk(const TWineDesk&) = delete;
  TWineDesk& operator=(const TWineDesk&) = delete;

  // Opens a target window titled title and gives it the focus.
  TWin32TargetLog OpenTarget(const std::string& title, bool passwordField = false);
  void CloseTargets();
  // Starts a Windows program of Wine's (notepad) on the display.
  void LaunchWineProgram(const std::vector<std::string>& argv);
  // Gives the window with exactly this title the focus, as a click would.
  bool Focus(const std::string& title);

  bool StartHost(std::string& reply, const std::vector<std::string>& args = {});
  // Ends the host as quit does; its exit code.
  int QuitHost();
  TChildProcess& HostProcess() { return fHost; }
  // One command to the host and its one-line answer ("" on timeout).
  std::string Host(const std::string& command);

  TKeyDriver& Driver() { return *fDriver; }
  const std::string& Folder() const { return fDir; }
  // A path of this desk's folder as Windows programs under Wine name it.
  static std::string WinePath(const std::string& path);

private:
  std::map<std::string, std::string> WineEnv() const;
  int RunToEnd(const std::vector<std::string>& argv);

  std::string fHostProgram, fTargetProgram, fWineRun;
  TXvfbSession fSession{false};
  std::string fDir;
  TChildProcess fWineServer;
  std::vector<TChildProcess> fPrograms;
  TChildProcess fHost;
  std::unique_ptr<TKeyDriver> fDriver;
  int fTargetCount = 0;
};

}  // namespace vorn::e2e
