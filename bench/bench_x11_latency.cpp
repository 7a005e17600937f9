// From the release of a chord's keys to its word arriving in the focused
// window, on a private Xvfb display: the host runs the chord engine on the
// X11 back end with the scenario data set, in Chord Mode; a, d and s pressed
// together and let go of type "said ". Reports the median and the 99th
// percentile of the iterations, with the engine ticking as soon as keys are
// queued (as the host does) and with its 20 ms timer alone.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ChordLatency.h"
#include "E2eDesk.h"

namespace {

void BM_X11ChordReleaseToWord(benchmark::State& state, std::vector<std::string> hostArgs) {
  vorn::e2e::TE2eDesk desk({VORN_E2E_HOST, VORN_E2E_TARGET});
  desk.OpenTarget("Vorn latency target");
  hostArgs.push_back("--chord-mode");
  std::string reply;
  if (!desk.StartHost(reply, hostArgs)) throw std::runtime_error("host did not start: " + reply);
  vorn::e2e::TKeyDriver& keys = desk.Driver();
  // The word is there with the release of its last key, the blank.
  vorn::bench::TLogWatch word(desk.Folder() + "/target1.log", keys.KeycodeOf("space"));
  vorn::bench::MeasureChordReleases(state, keys, [&] { return word.Arrived(); });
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
