// The command-line switches: "-x" or "/x", any case, in any order; and
// two long ones, exactly as written.
#pragma once
#include <string>
#include <vector>

namespace vorn {

struct TSwitches {
  bool mapper = false;     // m: keyboard checker
  bool test = false;       // t: developer mode
  bool profiling = false;  // p: profiling on at start
  bool scenarios = false;  // c: run the built-in scenarios after start-up
  bool options = false;    // --options: show the options window (the input method's setup)
  bool startedByIBus = false;  // --started-by-ibus: IBus started Vorn as its input method
};

// args without the program name; other parameters are ignored.
TSwitches ParseSwitches(const std::vector<std::string>& args);

}  // namespace vorn
