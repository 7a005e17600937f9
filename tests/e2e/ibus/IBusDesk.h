// vorn as an IBus engine on a desk of its own: a private display with
// openbox and a trayer tray, a private session bus with an IBus daemon that
// knows Vorn's component (its <exec> the vorn under test with --ibus), and a
// GTK field that takes its keys through IBus. The keys come from the
// display's keyboard device, as a person's would.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "E2eDesk.h"
#include "SessionBus.h"

namespace vorn::e2e {

using namespace std::chrono_literals;

class IBusDesk : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // A home, a session bus and an IBus daemon of the test's own.
  void SetUp() override;
  void TearDown() override;

  // A GTK field titled title, focused.
  void OpenField(const std::string& title);
  // A field that is an IBus client of the test's own (no toolkit between),
  // its input purpose given ("free-form", "password", "pin"), focused.
  TChildProcess OpenClientField(const std::string& purpose);
  // Chooses Vorn's engine, which makes IBus start vorn, and waits until
  // vorn's icon is in the tray and its event loop answers.
  void ChooseVorn();

  static TKeyDriver& Keys() { return fDesk->Driver(); }
  // The field's text.
  std::string Typed() const;
  bool TypedBecomes(const std::string& text, std::chrono::milliseconds timeout = 5s) const;
  // A file of vorn's configuration folder.
  std::string ConfigFile(const std::string& name) const { return fHome + "/config/Vorn/" + name; }
  // What vorn said on its standard error.
  std::string VornSaid() const;

private:
  std::map<std::string, std::string> Env() const;
  void WriteComponent();
  // Runs the ibus command; its exit code, its output in out.
  int RunIBus(const std::vector<std::string>& args, std::string* out = nullptr) const;
  pid_t VornPid() const;

  static TE2eDesk* fDesk;
  static TChildProcess* fTray;
  ::Display* fDpy = nullptr;
  std::string fHome;
  std::unique_ptr<TSessionBus> fBus;
  TChildProcess fDaemon;
  TChildProcess fField;
};

}  // namespace vorn::e2e
