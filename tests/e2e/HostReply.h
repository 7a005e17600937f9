// How the host programs answer a command: one line on standard output, sent
// at once.
#pragma once
#include <cstdio>
#include <string>

namespace vorn::e2e {

inline void Answer(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace vorn::e2e
