// A home of a test's own for vorn under IBus: config/Vorn (vorn's settings;
// IBus keeps its address under config too), run (the runtime folder, private),
// cache (IBus's registry) and components (where IBus finds Vorn's engine).
#pragma once
#include <string>

namespace vorn::e2e {

// Makes /tmp/NAME-XXXXXX with those folders; its path, "" when it cannot.
std::string NewIBusHome(const std::string& name);

}  // namespace vorn::e2e
