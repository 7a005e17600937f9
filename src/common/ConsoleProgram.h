// The start of a command-line tool: its arguments as UTF-8, and what it
// prints passed on as the same bytes on every platform.
#pragma once
#include <string>
#include <vector>

namespace vorn {

// The arguments, argv[0] first.
std::vector<std::string> StartConsoleProgram(int argc, char** argv);

}  // namespace vorn
