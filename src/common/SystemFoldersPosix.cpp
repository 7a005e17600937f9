// The user's folders by the XDG rules, the program from /proc.
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/StringList.h"
#include "common/SystemFolders.h"
#include "common/VornCommon.h"

#ifndef VORN_SHARE_DIR
#define VORN_SHARE_DIR "/usr/local/share/vorn/"
#endif

namespace vorn {

namespace {

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // No HOME in the environment (a service, sudo -H ...): ask the user database.
  std::vector<char> buf(16384);
  struct passwd pw;
  struct passwd* found = nullptr;
  const int rc = getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found);
  if (rc != 0 || !found || !pw.pw_dir || !*pw.pw_dir)
    throw ESysFuncs("get_special_dir: the home folder of the current user is unknown");
  return pw.pw_dir;
}

}  // namespace

std::string UserConfigBase() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && *xdg == '/') return WithSlash(xdg);
  return WithSlash(HomeDir()) + ".config/";
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a quoted absolute path or "$HOME/...".
std::string UserDocumentsFolder() {
  const std::string home = WithSlash(HomeDir());
  const std::string file = UserConfigBase() + "user-dirs.dirs";
  if (FileExists(file)) {
    TStringList list;
    try {
      list.LoadFromFile(file);
    } catch (const EVorn&) {
      list.Clear();  // an unreadable file falls back to the default folder
    }
    for (const auto& raw : list.lines) {
      const auto b = raw.find_first_not_of(" \t");
      if (b == std::string::npos || raw.compare(b, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
      std::string value = raw.substr(b + 18);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      if (value.starts_with("$HOME")) value = home + value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
      if (value.starts_with("/")) return WithSlash(value);
    }
  }
  return home + "Documents/";
}

std::string InstalledDataFolder() { return WithSlash(VORN_SHARE_DIR); }

std::string get_exe_path() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}


}  // namespace vorn
