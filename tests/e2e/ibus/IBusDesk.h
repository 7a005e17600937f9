// The IBus end-to-end tests' desk: a private display with openbox and a
// trayer tray, and for each test an IBus session of its own (IBusSession.h)
// with the vorn under test as its engine. The keys come from the display's
// keyboard device, as a person's would.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "E2eDesk.h"
#include "IBusSession.h"

namespace vorn::e2e {

using namespace std::chrono_literals;

class IBusDesk : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetUpDesk(true); }
  static void TearDownTestSuite();
  // The desk, with a tray or (as a GNOME desktop has) none.
  static void SetUpDesk(bool withTray);
  void SetUp() override;
  void TearDown() override;

  // A GTK field titled title, focused.
  void OpenField(const std::string& title) { ASSERT_NO_THROW(fSession->OpenField(title)); }
  // A field that is an IBus client of the test's own, its input purpose
  // given; with menu it shows the engine's menu (ibus_field_client.py).
  TChildProcess OpenClientField(const std::string& purpose, bool menu = false);
  // Chooses Vorn's engine and waits until vorn answers.
  void ChooseVorn();
  // Chooses Vorn's engine, on a desk without a tray.
  void SelectVorn() { ASSERT_NO_THROW(fSession->SelectVorn()); }
  // A helper program of the test's IBus session (its bus, its display).
  TChildProcess StartInSession(const std::vector<std::string>& argv) const { return fSession->Start(argv); }

  static TKeyDriver& Keys() { return fDesk->Driver(); }
  // Sets the display's keyboard layout, as setxkbmap with args does.
  static int SetLayout(const std::vector<std::string>& args);
  std::string Typed() const { return fSession->Typed(); }
  bool TypedBecomes(const std::string& text, std::chrono::milliseconds timeout = 5s) const {
    return fSession->TypedBecomes(text, timeout);
  }
  // The field comes to hold text, and nothing follows it within half a
  // second (a key passed and typed again, a late word, would).
  ::testing::AssertionResult TypedSettlesAs(const std::string& text) const;
  // A file of vorn's configuration folder.
  std::string ConfigFile(const std::string& name) const { return fSession->Home() + "/config/Vorn/" + name; }
  std::string VornSaid() const { return fSession->VornSaid(); }

private:
  static TE2eDesk* fDesk;
  static TChildProcess* fTray;
  std::unique_ptr<TIBusSession> fSession;
};

}  // namespace vorn::e2e
