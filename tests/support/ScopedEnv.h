// Sets an environment variable for one test and puts the old value back.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include "common/WinText.h"
#endif

namespace vorn {

class TScopedEnv {
public:
  TScopedEnv(const char* name, const char* value) : fName(name) {
    fOld = Get(name);
    Set(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  ~TScopedEnv() { Set(fName, fOld); }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
#ifdef _WIN32
  // The wide environment: what the program reads, with UTF-8 values intact.
  static std::optional<std::string> Get(const char* name) {
    const wchar_t* value = _wgetenv(WideFromUtf8(name).c_str());
    return value ? std::optional<std::string>(Utf8FromWide(value)) : std::nullopt;
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    _wputenv_s(WideFromUtf8(name).c_str(), value ? WideFromUtf8(*value).c_str() : L"");
  }
#else
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
#endif

  const char* fName;
  std::optional<std::string> fOld;
};

// The user's configuration base folder (where Vorn/ goes) moved for one test.
class TScopedConfigBase {
public:
  explicit TScopedConfigBase(const std::string& folder) : fEnv(kVariable, folder.c_str()) {}

private:
#ifdef _WIN32
  static constexpr const char* kVariable = "APPDATA";
#else
  static constexpr const char* kVariable = "XDG_CONFIG_HOME";
#endif
  TScopedEnv fEnv;
};

}  // namespace vorn
