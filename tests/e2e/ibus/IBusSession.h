// vorn as an IBus engine on a desktop: a home, a private session bus and an
// IBus daemon that knows Vorn's component (its <exec> a vorn with --ibus,
// which the daemon starts when the engine is chosen), and text fields that
// take their keys through IBus. Shared by the end-to-end tests and the
// latency benchmark; a step that does not come about throws.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2eDesk.h"
#include "SessionBus.h"

namespace vorn::e2e {

class TIBusSession {
public:
  // vornBinary: the program the component starts (its data folder beside
  // it); with a data set (a folder holding data/ and config/) a copy of it
  // in a program folder of the session's own, on that set's lists and settings.
  TIBusSession(TE2eDesk& desk, const std::string& vornBinary, const std::string& dataSet = "");
  // Ends vorn as a session's end would, then the daemon and the bus.
  ~TIBusSession();
  TIBusSession(const TIBusSession&) = delete;
  TIBusSession& operator=(const TIBusSession&) = delete;

  // What a program of this session needs in its environment (DISPLAY too).
  std::map<std::string, std::string> Env() const;
  const std::string& Home() const { return fHome; }

  // A GTK field titled title, focused, that reaches IBus through GTK's IBus
  // module; its text is Typed().
  void OpenField(const std::string& title);
  // A field that is an IBus client of its own (no toolkit between), its
  // input purpose given ("free-form", "password", "pin"), focused; with
  // menu, it shows the engine's menu as a panel would.
  TChildProcess OpenClientField(const std::string& purpose, bool menu = false);
  // Chooses Vorn's engine, which makes IBus start vorn, and waits until
  // vorn's icon is in the tray of dpy and its event loop answers.
  void ChooseVorn(::Display* dpy);
  // Chooses Vorn's engine and waits until IBus has it (on a desk without a tray).
  void SelectVorn();
  // Starts a program of this session (a helper script).
  TChildProcess Start(const std::vector<std::string>& argv) const { return TChildProcess(argv, Env(), true); }

  std::string Typed() const;
  bool TypedBecomes(const std::string& text, std::chrono::milliseconds timeout) const;
  // What vorn said on its standard error.
  std::string VornSaid() const;

private:
  // Runs the ibus command; its exit code, its output in out.
  int RunIBus(const std::vector<std::string>& args, std::string* out = nullptr) const;
  pid_t VornPid() const;

  TE2eDesk& fDesk;
  std::string fHome;
  std::unique_ptr<TSessionBus> fBus;
  TChildProcess fDaemon;
  TChildProcess fField;
};

}  // namespace vorn::e2e
