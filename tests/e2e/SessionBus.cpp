/*
 * Starts a session dbus-daemon and takes its address from the first line it prints.
 */
#include "SessionBus.h"

#include <chrono>

namespace vorn::e2e {

TSessionBus::TSessionBus(const std::map<std::string, std::string>& env)
    : fDaemon({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, env, true) {
  // If no line comes within ten seconds, Address() stays empty.
  if (!fDaemon.ReadLine(fAddress, std::chrono::seconds(10))) fAddress.clear();
}

}  // namespace vorn::e2e
