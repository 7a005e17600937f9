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
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A GTK field titled title, focused.
  void OpenField(const std::string& title) { ASSERT_NO_THROW(fSession->OpenField(title)); }
  // A field that is an IBus client of the test's own, its input purpose given.
  TChildProcess OpenClientField(const std::string& purpose);
  // Chooses Vorn's engine and waits until vorn answers.
  void ChooseVorn();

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
