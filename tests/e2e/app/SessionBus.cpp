/*
 * Starts a session dbus-daemon and keeps the address it prints, or an empty one after ten silent
 * seconds.
 */
#include "SessionBus.h"

#include <chrono>

namespace vorn::e2e {

TSessionBus::TSessionBus()
    : fDaemon({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, {}, true) {
  if (!fDaemon.ReadLine(fAddress, std::chrono::seconds(10))) fAddress.clear();
}

}  // namespace vorn::e2e
