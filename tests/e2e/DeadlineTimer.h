// A timer on the real clock for a loop that polls: it says when it is due
// and the loop fires it (the special-chord timer of the host program).
#pragma once
#include <chrono>

#include "engine/EnginePorts.h"

namespace vorn::e2e {

class TDeadlineTimer : public ITimer {
public:
  using TClock = std::chrono::steady_clock;

  explicit TDeadlineTimer(std::chrono::milliseconds interval) : fInterval(interval) {}

  void Start() override {
    fDeadline = TClock::now() + fInterval;
    fEnabled = true;
  }
  void Stop() override { fEnabled = false; }
  bool Enabled() const override { return fEnabled; }

  bool Due() const { return fEnabled && TClock::now() >= fDeadline; }
  TClock::time_point Deadline() const { return fEnabled ? fDeadline : TClock::time_point::max(); }

private:
  std::chrono::milliseconds fInterval;
  TClock::time_point fDeadline{};
  bool fEnabled = false;
};

}  // namespace vorn::e2e
