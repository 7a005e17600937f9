// The sway end-to-end tests' desk, one per test: a private headless sway
// (SwaySession.h), the test keyboard on it for the whole test, vorn as its
// input method with a home of its own, and a GTK window that records what
// it gets. Keys go through the test keyboard as a person's would.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SwaySession.h"

namespace vorn::e2e {

using namespace std::chrono_literals;

class TSwayDesk {
public:
  // layout: the test keyboard's (and so the seat's) XKB layout.
  explicit TSwayDesk(const std::string& layout = "us");
  ~TSwayDesk();

  // Starts vorn with these arguments and waits until it is the seat's input
  // method and has loaded its lists. options: its options.ini ("" for none);
  // dataSet: a data set whose lists and settings it runs on ("": the shipped ones).
  void StartVorn(const std::vector<std::string>& args = {}, const std::string& options = "",
                 const std::string& dataSet = "");
  // Ends vorn as a session's end would (it saves what it learned).
  void StopVorn();
  pid_t VornPid() { return fVorn.Pid(); }
  // A GTK window of kind "text", "password" or "keys" (gtk_wayland_field.py), focused.
  void OpenWindow(const std::string& kind = "text");
  // Plays a script on the test keyboard and waits until sway has it.
  void Keys(const std::string& script);

  std::string Typed() const;
  // The field's preedit: what the input method shows after the caret.
  std::string Preedit() const;
  bool TypedBecomes(const std::string& text, std::chrono::milliseconds timeout = 5s) const;
  std::string VornSaid() const;
  std::string ConfigFile(const std::string& name) const { return fHome + "/config/Vorn/" + name; }
  const TSwaySession& Sway() const { return fSway; }

private:
  TSwaySession fSway;
  std::string fHome;
  TChildProcess fKeyboard;
  TChildProcess fVorn;
  TChildProcess fWindow;
};

}  // namespace vorn::e2e
