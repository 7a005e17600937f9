// Presses keys through the Xvfb keyboard device, for trying things by hand:
//   vorn_e2e_driver [-d :N] +a +k -a -k tap:space wait:50 type:hello
// The steps are those of TKeyDriver::Play.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KeyDriver.h"

int main(int argc, char** argv) {
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "-d") {
    display = argv[2];
    first = 3;
  }
  std::string script;
  for (int i = first; i < argc; ++i) script += std::string(argv[i]) + " ";
  try {
    vorn::e2e::TKeyDriver driver(display);
    driver.Play(script);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn_e2e_driver: %s\n", e.what());
    return 1;
  }
  return 0;
}
