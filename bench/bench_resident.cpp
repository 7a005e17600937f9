// The resident size of a running vorn, as a user starts it: this build's
// program with the shipped lists beside it (data/), first-start settings
// (Chord Mode's lists, completion, the context model), on a private Xvfb
// display with a tray. Measured once its start-up work is done (its tray
// icon answers twice) and its size has settled; the goal is 80 MB. Reports
// VmRSS, and of it the heap and other private memory (RssAnon) and the pages
// of mapped files and libraries (RssFile), in MB. VORN_RESIDENT_BINARY names
// another vorn to measure (an older build, to compare).
#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "DeskWindows.h"
#include "E2eDesk.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vorn::e2e::TChildProcess;

// The kB figures of /proc/PID/status lines.
std::map<std::string, long> ProcessFigures(pid_t pid) {
  std::map<std::string, long> kb;
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (const auto colon = line.find(':'); colon != std::string::npos && line.ends_with(" kB"))
      kb[line.substr(0, colon)] = std::strtol(line.c_str() + colon + 1, nullptr, 10);
  return kb;
}

// Waits until VmRSS has stayed within 256 kB for two seconds (at most 30 s).
std::map<std::string, long> Settled(pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + 30s;
  auto last = ProcessFigures(pid);
  auto steadySince = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(200ms);
    const auto now = ProcessFigures(pid);
    if (std::labs(now.at("VmRSS") - last.at("VmRSS")) > 256) steadySince = std::chrono::steady_clock::now();
    else if (std::chrono::steady_clock::now() - steadySince >= 2s) return now;
    last = now;
  }
  return last;
}

void BM_ResidentAfterStart(benchmark::State& state) {
  std::map<std::string, long> kb;
  for (auto _ : state) {
    vorn::e2e::TE2eDesk desk({"", VORN_E2E_TARGET});
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    TChildProcess tray = desk.LaunchTray();
    const std::string home = desk.Folder() + "/resident";
    fs::create_directories(home + "/config");
    fs::create_directories(home + "/run");
    fs::permissions(home + "/run", fs::perms::owner_all);
    const char* other = std::getenv("VORN_RESIDENT_BINARY");
    TChildProcess vorn({other && *other ? other : VORN_BINARY, "--x11"}, {{"DISPLAY", desk.Display()},
                                                {"XDG_CONFIG_HOME", home + "/config"},
                                                {"XDG_RUNTIME_DIR", home + "/run"},
                                                {"NO_AT_BRIDGE", "1"}});
    ::Display* dpy = desk.Driver().Connection();
    if (!vorn::e2e::WaitFor([&] { return vorn::e2e::TrayIcon(dpy) != 0; }, 30s))
      throw std::runtime_error("no tray icon");
    // The first answer may come before the start-up work (the lists load), the second after it.
    for (int i = 0; i < 2; ++i)
      if (!vorn::e2e::AnswersPing(dpy, vorn::e2e::TrayIcon(dpy), 60s)) throw std::runtime_error("vorn does not answer");
    kb = Settled(vorn.Pid());
  }
  for (const char* field : {"VmRSS", "RssAnon", "RssFile", "VmHWM"})
    state.counters[std::string(field) + "_MB"] = static_cast<double>(kb[field]) / 1024;
}

BENCHMARK(BM_ResidentAfterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
