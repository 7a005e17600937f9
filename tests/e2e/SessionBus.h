// A private session bus for one test, as a desktop session has one: what
// vorn learns there (a screen lock, the accessibility bus) comes from the
// test's own services and from nothing else on the machine.
#pragma once
#include <map>
#include <string>

#include "ChildProcess.h"

namespace vorn::e2e {

class TSessionBus {
public:
  // Starts dbus-daemon in env (what it starts, the accessibility bus among
  // them, lives in env's home); ASSERTs are the caller's: Address() is "" on failure.
  explicit TSessionBus(const std::map<std::string, std::string>& env = {});
  const std::string& Address() const { return fAddress; }
  // What a program on this bus needs in its environment.
  std::map<std::string, std::string> Env() const { return {{"DBUS_SESSION_BUS_ADDRESS", fAddress}}; }

private:
  TChildProcess fDaemon;
  std::string fAddress;
};

}  // namespace vorn::e2e
