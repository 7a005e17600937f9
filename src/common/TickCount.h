// The time keys happen at, as a tick count.
#pragma once
#include <cstdint>

namespace vorn {

// Milliseconds of a monotonic clock, wrapping at 2^32 like a tick count.
uint32_t TickCountMs();

}  // namespace vorn
