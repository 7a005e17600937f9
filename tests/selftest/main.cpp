// vorn-selftest: runs the built-in scenarios headless, or replays a key
// script through the engine and prints what the application ends up holding.
//
//   vorn-selftest [--log] [--data DIR] [--config DIR]
//   vorn-selftest --keys FILE [--completion] [--trace] [--log] [--data DIR] [--config DIR]
//
// --trace prints each text the engine sends, --log the whole debug log.
// DIR of --data is a folder named data holding en-US/; --config a folder with
// options.ini and the user files (copied first, so it is never changed).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "session/HeadlessEngine.h"
#include "session/TempDir.h"
#include "common/ConsoleProgram.h"
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "keys/VirtualKeys.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// The defaults point at the scenario data built in through VORN_SCENARIO_DATA. An empty keysFile
// runs the built-in scenarios; "-" reads the key script from standard input.
struct TOptions {
  std::string dataDir = VORN_SCENARIO_DATA "data";
  std::string configDir = VORN_SCENARIO_DATA "config";
  std::string keysFile;
  bool completion = false, trace = false, log = false;
};

// Exit code 2, the same as every other setup failure below.
int Usage() {
  std::fprintf(stderr,
               "usage: vorn-selftest [--log] [--data DIR] [--config DIR]\n"
               "       vorn-selftest --keys FILE [--completion] [--trace] [--log] [--data DIR] [--config DIR]\n");
  return 2;
}

// args[0], the program name, is skipped. value takes the following argument and advances i past
// it. A flag missing its value, or any unknown word, makes the caller print the usage. A repeated
// option keeps its last value.
bool ParseArgs(const std::vector<std::string>& args, TOptions& o) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    if (a == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--config") {
      if (!value(o.configDir)) return false;
    } else if (a == "--keys") {
      if (!value(o.keysFile)) return false;
    } else if (a == "--completion") {
      o.completion = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--log") {
      o.log = true;
    } else {
      return false;
    }
  }
  return true;
}

// The developer-mode log, as the program sets it up with switch t.
void EnableDeveloperLog() {
  // MapperProposals is cleared before DeveloperLogLevels is added, so it stays on only if that set
  // includes it.
  LogEnabled = true;
  uint32_t levels = LogLevels;
  levels &= ~LogBit(logcat::MapperProposals);
  levels |= DeveloperLogLevels;
  LogLevels = levels;
}

// Without --log, only these runner lines are printed.
bool IsRunnerLine(const std::string& line) {
  return line.rfind("TEST ", 0) == 0 || line.rfind("Text ", 0) == 0 || line.rfind("ALL ", 0) == 0 ||
         line.find(" TEST(S) out of ") != std::string::npos;
}

// After mnTestClick the log timer is run, and only then is h.log read. The exit code is 0 only if
// some line reads exactly ALL N TESTS PASSED, where N is the count of built-in scenarios.
int RunScenarios(THeadlessEngine& h, bool wholeLog) {
  h.runner.mnTestClick();
  h.tmLogTimer();
  bool allPassed = false;
  const std::string expected = "ALL " + std::to_string(BuiltInScenarios().size()) + " TESTS PASSED";
  for (const std::string& line : h.log) {
    if (!wholeLog && !IsRunnerLine(line)) continue;
    std::puts(line.c_str());
    if (line == expected) allPassed = true;
  }
  return allPassed ? 0 : 1;
}

// Key names of a key script; a single character names the key that types it.
bool KeyOfName(const std::string& name, char16_t& ch, uint16_t& vkey) {
  // Control keys give their character codes, such as 8 for backspace and 13 for enter; modifiers,
  // arrows and editing keys give 0. Names are matched exactly as written.
  static const std::map<std::string, std::pair<char16_t, uint16_t>> named{
      {"space", {' ', vk::Space}},       {"backspace", {8, vk::Back}},     {"tab", {9, vk::Tab}},
      {"enter", {13, vk::Return}},       {"escape", {27, vk::Escape}},     {"shift", {0, vk::LShift}},
      {"rshift", {0, vk::RShift}},       {"ctrl", {0, vk::LControl}},      {"rctrl", {0, vk::RControl}},
      {"capslock", {0, vk::Capital}},    {"left", {0, vk::Left}},          {"right", {0, vk::Right}},
      {"up", {0, vk::Up}},               {"down", {0, vk::Down}},          {"home", {0, vk::Home}},
      {"end", {0, vk::End}},             {"delete", {0, vk::Delete}}};
  auto it = named.find(name);
  if (it != named.end()) {
    ch = it->second.first;
    vkey = it->second.second;
    return true;
  }
  if (name.size() != 1) return false;
  // The cast goes through unsigned char so that a byte above 127 does not sign-extend. A character
  // with no US virtual key fails the line.
  ch = static_cast<unsigned char>(name[0]);
  vkey = UsVkOfChar(ch);
  return vkey != 0;
}

// Reads KEY down or KEY up on each line, skipping blank lines and those whose first word starts
// with #; words after the direction are ignored. SetChordMode(true, false) is called before the
// first key unless --completion is given. Each event is followed by one Tick. At the end it prints
// the application's text and returns 0; it returns 2 for an unreadable file or at the first bad
// line.
int ReplayKeys(THeadlessEngine& h, const TOptions& o) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (o.keysFile != "-") {
    file.open(FsPath(o.keysFile));
    if (!file) {
      std::fprintf(stderr, "vorn-selftest: cannot open %s\n", o.keysFile.c_str());
      return 2;
    }
    in = &file;
  }
  if (!o.completion) h.engine.SetChordMode(true, false);
  size_t traced = 0;
  std::string line;
  int lineNo = 0;
  while (std::getline(*in, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::string name, dir;
    if (!(words >> name) || name[0] == '#') continue;
    char16_t ch = 0;
    uint16_t vkey = 0;
    if (!(words >> dir) || (dir != "down" && dir != "up") || !KeyOfName(name, ch, vkey)) {
      std::fprintf(stderr, "vorn-selftest: line %d: expected \"KEY down\" or \"KEY up\": %s\n", lineNo,
                   line.c_str());
      return 2;
    }
    h.KeyEvent(ch, dir == "down", vkey);
    h.Tick();
    // traced carries over between lines, so each sent text is printed once, in order.
    for (; o.trace && traced < h.output.sent.size(); ++traced) {
      const TSentText& s = h.output.sent[traced];
      if (s.asVirtualKeys)
        std::printf("sent: %zu backspace(s)\n", s.text.size());
      else
        std::printf("sent: \"%s\"\n", s.text.c_str());
    }
  }
  for (int i = 0; i < 20; ++i) h.Tick();  // let the special-chord timer run out
  if (o.log) {
    h.tmLogTimer();
    for (const std::string& l : h.log) std::printf("log: %s\n", l.c_str());
  }
  std::printf("%s\n", h.AppText().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions o;
  if (!ParseArgs(StartConsoleProgram(argc, argv), o)) return Usage();
  try {
    fs::path data = fs::weakly_canonical(FsPath(o.dataDir));
    // A path ending in a separator has an empty filename; stepping up lets a DIR written as
    // .../data/ pass.
    if (data.filename().empty()) data = data.parent_path();
    if (data.filename() != "data" || !fs::is_directory(data)) {
      std::fprintf(stderr, "vorn-selftest: %s is not a folder named data\n", o.dataDir.c_str());
      return 2;
    }
    TTempDir config;
    if (fs::is_directory(FsPath(o.configDir)))
      CopyFolder(o.configDir, config.path());
    else {
      std::fprintf(stderr, "vorn-selftest: no configuration folder %s\n", o.configDir.c_str());
      return 2;
    }
    EnableDeveloperLog();
    // The engine gets the folder that holds data, with a trailing / added.
    THeadlessEngine h(Utf8Path(data.parent_path()) + "/", config.path());
    h.engine.Start({.testMode = true});
    return o.keysFile.empty() ? RunScenarios(h, o.log) : ReplayKeys(h, o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-selftest: %s\n", e.what());
    return 2;
  }
}
