// What the sway end-to-end tests expect of the window under test.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "SwayDesk.h"
#include "XvfbSession.h"

namespace vorn::e2e {

// The window comes to hold text, and nothing follows within half a second
// (a key passed and typed again, a late word, would).
inline ::testing::AssertionResult TypedSettlesAs(const TSwayDesk& desk, const std::string& text) {
  using namespace std::chrono_literals;
  if (!desk.TypedBecomes(text)) return ::testing::AssertionFailure() << "the window has \"" << desk.Typed() << "\"";
  if (WaitFor([&] { return desk.Typed() != text; }, 500ms))
    return ::testing::AssertionFailure() << "then it had \"" << desk.Typed() << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace vorn::e2e
