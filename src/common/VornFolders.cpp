// The program, configuration and documents folders, and the initial user files.
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/StringList.h"
#include "common/VornCommon.h"

#ifndef VORN_SHARE_DIR
#define VORN_SHARE_DIR "/usr/local/share/vorn/"
#endif

namespace vorn {

std::string ProgramName = "Vorn";

const char* const MyChordsHeader =
    "// This contains custom chords added using the U + I + O + P chord\r\n"
    "// There should be no need to manually edit this file.\r\n"
    "// To add a chord, press U + I + O + P or ALT+INSERT, you will be asked for a combination of keys called  \r\n"
    "// a 'chord' and the text to expand to, called the 'long form'. Press OK when finished.                    \r\n"
    "// When this key combination is typed followed by a space it is replaced with the long form.              \r\n"
    "// In this file, the chord is on the left of the '|' sign and the long form on the right.                  \r\n"
    "// New chords should be entered one per line; any lines starting with \"// \" are                           \r\n"
    "// ignored.                                                                                                \r\n"
    "// Only printable characters can be used in the long form, and only a subset of ASCII characters in the chord.                    \r\n"
    "// If you want to have special characters or text as part of the long form, use a custom expansion instead (not yet implemented).  \r\n"
    "// After manually modifying this file, Vorn should be restarted.                        \r\n"
    "// Best practice is to have custom chords containing one of the below combinations, to avoid conflicts with built-in chords.       \r\n"
    "// b+y b+y+SPACE   ,+.+/+n ,+.+/+j\r\n"
    "// Technical details: UTF-8, Windows line-endings, case-sensitive.";

const char* const MySeqCompletionsHeader = "// custom sequence completions";

namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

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

std::string ConfigBase() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && *xdg == '/') return WithSlash(xdg);
  return WithSlash(HomeDir()) + ".config/";
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a quoted absolute path or "$HOME/...".
std::string DocumentsDir() {
  const std::string home = WithSlash(HomeDir());
  const std::string file = ConfigBase() + "user-dirs.dirs";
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

}  // namespace

std::string get_exe_path() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string get_exe_dir() {
  if (const std::string exe = get_exe_path(); !exe.empty()) {
    const std::string dir = exe.substr(0, exe.rfind('/') + 1);
    if (DirectoryExists(dir + "data")) return dir;
  }
  return WithSlash(VORN_SHARE_DIR);
}

std::string get_special_dir(TSpecialDir kind) {
  switch (kind) {
    case TSpecialDir::ConfigBase: return ConfigBase();
    case TSpecialDir::Documents: return DocumentsDir();
  }
  throw ESysFuncs("get_special_dir: unknown folder kind");
}

std::string get_config_dir() {
  VORN_ASSERT(!ProgramName.empty(), "VornCommon");
  return get_special_dir(TSpecialDir::ConfigBase) + ProgramName + "/";
}

std::string get_options_file() { return get_config_dir() + "options.ini"; }

std::string get_language_dir(const std::string& root, bool worldEnglish) {
  return WithSlash(root) + (worldEnglish ? "en/" : "en-US/");
}

std::string get_lists_dir(const std::string& root, bool isSimple, bool worldEnglish) {
  return get_language_dir(root, worldEnglish) + (isSimple ? "simple/" : "chorded/");
}

void ensure_config_dir() {
  const std::string dir = get_config_dir();
  ForceDirectories(dir);
  CreateFileExclusive(dir + "MyChords.lst", std::string(MyChordsHeader) + "\r\n");
  CreateFileExclusive(dir + "MyDictionary.txt", std::string());
  CreateFileExclusive(dir + "mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
}

}  // namespace vorn
