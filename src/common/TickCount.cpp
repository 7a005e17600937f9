/*
 * Milliseconds of the monotonic steady clock, cut to 32 bits, so the count wraps after about 49.7
 * days.
 */
#include "common/TickCount.h"

#include <chrono>

namespace vorn {

uint32_t TickCountMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vorn
