// Facts about the system for the error report, each a finished report line.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

// System, distribution or edition, desktop, processor, memory, then one line a screen.
std::vector<std::string> SystemLines();
// The modules loaded now, by ascending base address: "[base] path".
std::vector<std::string> ModuleLines();
// The same as the platform finds them: base address and path, in any order.
std::vector<std::pair<uintptr_t, std::string>> LoadedModules();
unsigned long CurrentThreadNumber();

// What the windowing toolkit knows (its platform's name, the screens); the
// core has no toolkit, so the application hands in where to ask.
struct TDisplayFacts {
  std::string platform;
  std::vector<std::string> screens;  // finished "Display  : ..." lines
};
void SetDisplayFactsSource(TDisplayFacts (*source)());
TDisplayFacts DisplayFacts();  // none without a source

}  // namespace vorn
