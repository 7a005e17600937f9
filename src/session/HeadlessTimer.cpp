/*
 * Start and Stop set the running flag and count each call; nothing fires by itself.
 */
#include "session/HeadlessTimer.h"

namespace vorn {

void THeadlessTimer::Start() {
  enabled = true;
  ++starts;
}

void THeadlessTimer::Stop() {
  enabled = false;
  ++stops;
}

}  // namespace vorn
