// A clock that moves only when a test moves it.
#pragma once
#include <cstdint>

#include "engine/EnginePorts.h"

namespace vorn {

class TManualClock : public IClock {
public:
  explicit TManualClock(uint32_t startMs = 0) : fNow(startMs) {}
  uint32_t TickMs() override { return fNow; }
  void Set(uint32_t ms) { fNow = ms; }
  void Advance(uint32_t ms);  // wraps at 2^32 like the real tick count

private:
  uint32_t fNow;
};

}  // namespace vorn
