// From the release of a chord's keys to its word arriving in the focused
// window, on a private Xvfb display: the host runs the chord engine on the
// X11 back end with the scenario data set, in Chord Mode; a, d and s pressed
// together and let go of type "said ". Reports the median and the 99th
// percentile of the iterations, with the engine ticking as soon as keys are
// queued (as the host does) and with its 20 ms timer alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "E2eDesk.h"

namespace {

using TClock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

// Waits until the target's log, from offset on, holds the release of the
// word's last key; returns the new offset.
std::streamoff AwaitLine(const std::string& log, std::streamoff offset, const std::string& line,
                         TClock::time_point since) {
  for (;;) {
    std::ifstream in(log);
    in.seekg(offset);
    std::string got;
    while (std::getline(in, got)) {
      if (in.eof()) break;  // a line still being written
      offset = in.tellg();
      if (got.rfind(line, 0) == 0) return offset;
    }
    if (TClock::now() - since > std::chrono::seconds(5)) throw std::runtime_error("no word arrived");
    std::this_thread::sleep_for(std::chrono::microseconds(20));  // leave the cores to the others
  }
}

void BM_X11ChordReleaseToWord(benchmark::State& state, std::vector<std::string> hostArgs) {
  vorn::e2e::TE2eDesk desk({VORN_E2E_HOST, VORN_E2E_TARGET});
  desk.OpenTarget("Vorn latency target");
  const std::string log = desk.Folder() + "/target1.log";
  hostArgs.push_back("--chord-mode");
  std::string reply;
  if (!desk.StartHost(reply, hostArgs)) throw std::runtime_error("host did not start: " + reply);
  vorn::e2e::TKeyDriver& keys = desk.Driver();
  const std::string lastKey = "release " + std::to_string(keys.KeycodeOf("space")) + " ";
  std::streamoff offset = 0;
  std::vector<double> micros;
  for (auto _ : state) {
    keys.Play("+a +d +s");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a hand's pause
    keys.Play("-a -d -s");  // returns once the server has the releases
    const auto released = TClock::now();
    offset = AwaitLine(log, offset, lastKey, released);
    const std::chrono::duration<double> took = TClock::now() - released;
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}

BENCHMARK_CAPTURE(BM_X11ChordReleaseToWord, TickOnKeys, std::vector<std::string>{})
    ->UseManualTime()
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_X11ChordReleaseToWord, TimerOnly, std::vector<std::string>{"--timer-ticks-only"})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
