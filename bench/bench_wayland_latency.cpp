// From the release of a chord's keys to its word, with the program itself
// (this build's vorn, on the scenario data set, in Chord Mode): as the input
// method of a private headless sway into a GTK 3 field, keys from a virtual
// keyboard with real key codes; and through its X11 back end into a target
// window, in the same run. a, d and s pressed together and let go type
// "said ". Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include "ChordLatency.h"
#include "SwayDesk.h"
#include "X11VornLatency.h"

namespace {

void BM_SwayChordReleaseToWord(benchmark::State& state) {
  vorn::e2e::TSwayDesk desk;
  desk.StartVorn({}, "", VORN_SCENARIO_DATA);
  desk.OpenWindow();
  desk.Keys(vorn::bench::ChordModeScript);
  vorn::bench::TWordGrowth word([&] { return desk.Typed(); });
  vorn::bench::MeasureChordReleases(
      state, [&](const std::string& script) { desk.Keys(script); }, [&] { return word.Arrived(); });
}

void BM_X11ChordReleaseToWord(benchmark::State& state) { vorn::bench::MeasureX11Vorn(state); }

BENCHMARK(BM_SwayChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_X11ChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
