// Presses keys through the Xvfb keyboard device, for trying things by hand:
//   vorn_e2e_driver [-d :N] +a +k -a -k tap:space wait:50 type:hello
// +NAME presses, -NAME releases, tap:NAME both, at:AB01 taps a place,
// type:TEXT taps the keys of a text, wait:MS pauses. NAME is a keysym name.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "KeyDriver.h"

int main(int argc, char** argv) {
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "-d") {
    display = argv[2];
    first = 3;
  }
  try {
    vorn::e2e::TKeyDriver driver(display);
    for (int i = first; i < argc; ++i) {
      const std::string a = argv[i];
      if (a.rfind("wait:", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(a.c_str() + 5)));
      else if (a.rfind("tap:", 0) == 0) driver.Tap(driver.KeycodeOf(a.substr(4)));
      else if (a.rfind("at:", 0) == 0) driver.Tap(driver.KeycodeAt(a.substr(3)));
      else if (a.rfind("type:", 0) == 0) driver.TypeKeys(a.substr(5));
      else if (a[0] == '+') driver.Press(driver.KeycodeOf(a.substr(1)));
      else if (a[0] == '-') driver.Release(driver.KeycodeOf(a.substr(1)));
      else {
        std::fprintf(stderr, "vorn_e2e_driver: cannot read \"%s\"\n", a.c_str());
        return 2;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn_e2e_driver: %s\n", e.what());
    return 1;
  }
  return 0;
}
