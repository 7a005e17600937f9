/*
 * Copies each argv entry unchanged into a string, argv[0] first, with no other setup.
 */
#include "common/ConsoleProgram.h"

namespace vorn {

std::vector<std::string> StartConsoleProgram(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace vorn
