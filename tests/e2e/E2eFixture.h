// The fixture of the end-to-end tests: one desk per suite, and for each test
// a fresh target window with the focus and a fresh host program.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "E2eDesk.h"

namespace vorn::e2e {

class E2eTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
  // The host's switches for this test.
  virtual std::vector<std::string> HostArgs() const { return {}; }

  static void Mode(const std::string& mode) { ASSERT_EQ(desk->Host("mode " + mode), "ok"); }
  static void Play(const std::string& script) { desk->Driver().Play(script); }
  static unsigned Key(const std::string& name) { return desk->Driver().KeycodeOf(name); }
  // Lets every event so far reach the host and the target.
  static void Settle();
  bool TextBecomes(const std::string& text) const;
  // Every key the target got a press of has been released, no release came
  // without its press, and the host holds no key that is up.
  void ExpectNoStuckOrStrayKeys() const;
  // The target's key events, as presses and releases of key codes.
  std::vector<TKeyEvent> TargetKeyEvents() const;

  static TE2eDesk* desk;
  std::unique_ptr<TTargetLog> target;
};

}  // namespace vorn::e2e
