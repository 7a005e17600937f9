// From the release of a chord's keys to its word in a Windows EDIT control,
// under Wine on a private Xvfb display: the host runs the chord engine on
// the Win32 back end with the scenario data set, in Chord Mode; a, d and s
// pressed together and let go of type "said ". Reports the median and the
// 99th percentile. bench_x11_latency measures the same through X11.
//
// The Windows programs are the Windows build's (make windows):
// VORN_WIN32_HOST and VORN_WIN32_TARGET name others.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ChordLatency.h"
#include "WineDesk.h"

namespace {

void SetDefault(const char* name, const std::string& value) { setenv(name, value.c_str(), 0); }

void BM_Win32ChordReleaseToWord(benchmark::State& state) {
  SetDefault("VORN_WIN32_HOST", VORN_WINDOWS_BUILD "/tests/e2e/win32/vorn_win32_host.exe");
  SetDefault("VORN_WIN32_TARGET", VORN_WINDOWS_BUILD "/tests/e2e/win32/vorn_win32_target.exe");
  SetDefault("VORN_WINE_RUN", VORN_SOURCE_DIR "/scripts/wine-run");
  if (!std::filesystem::exists(std::getenv("VORN_WIN32_HOST")) || !std::filesystem::exists(std::getenv("VORN_WIN32_TARGET"))) {
    state.SkipWithError("the Windows build's host and target are missing (make windows)");
    return;
  }
  vorn::e2e::TWineDesk desk;
  const vorn::e2e::TWin32TargetLog target = desk.OpenTarget("Vorn latency target");
  std::string reply;
  if (!desk.StartHost(reply, {"--chord-mode"})) throw std::runtime_error("host did not start: " + reply);
  desk.Host("focus");
  size_t before = 0;
  vorn::bench::MeasureChordReleases(state, desk.Driver(), [&] {
    const std::string text = target.Text();
    if (text.size() < before + 5 || text.compare(text.size() - 5, 5, "said ") != 0) return false;
    before = text.size();
    return true;
  });
}

BENCHMARK(BM_Win32ChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
