// The fixture of the Win32 end-to-end tests: one desk per suite, and for
// each test a fresh target window with the focus and a fresh host program.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WineDesk.h"

namespace vorn::e2e {

class WineTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
  virtual std::vector<std::string> HostArgs() const { return {}; }
  // Whether the test starts the host itself.
  virtual bool OwnHost() const { return false; }

  static void Play(const std::string& script) { desk->Driver().Play(script); }
  static void Mode(const std::string& mode) { ASSERT_EQ(desk->Host("mode " + mode), "ok"); }
  // Plays keys that all go to the key pipe and waits until the hook has
  // queued them and the engine has had its turn, as it has between a
  // person's keys.
  static void PlayAndCatchUp(const std::string& script);
  // Lets every event so far reach the host and the target.
  static void Settle();
  bool TextBecomes(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  void ExpectNoStuckOrStrayKeys() const;

  static TWineDesk* desk;
  std::optional<TWin32TargetLog> target;
};

}  // namespace vorn::e2e
