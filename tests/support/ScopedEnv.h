// Sets an environment variable for one test and puts the old value back.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace vorn {

class TScopedEnv {
public:
  TScopedEnv(const char* name, const char* value) : fName(name) {
    if (const char* old = std::getenv(name)) fOld = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~TScopedEnv() {
    if (fOld) setenv(fName, fOld->c_str(), 1);
    else unsetenv(fName);
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
  const char* fName;
  std::optional<std::string> fOld;
};

}  // namespace vorn
