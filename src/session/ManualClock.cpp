#include "session/ManualClock.h"

namespace vorn {

// Unsigned addition wraps past 2^32 on its own.
void TManualClock::Advance(uint32_t ms) { fNow += ms; }

}  // namespace vorn
