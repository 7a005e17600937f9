/*
 * Counts each Pump call, then runs onPump when a test has set one.
 */
#include "session/HeadlessPump.h"

namespace vorn {

void THeadlessPump::Pump() {
  ++calls;
  if (onPump) onPump();
}

}  // namespace vorn
