// From the release of a chord's keys to its word, with the program itself
// (this build's vorn, on the scenario data set, in Chord Mode): as the IBus
// engine of a private daemon into a GTK text field (GTK's input-method
// module), and through its X11 back end into a target window: a, d and s
// pressed together and let go type "said ". Reports the median and the 99th
// percentile; the goals are a median within 1 ms and a p99 within 3 ms.
#include <benchmark/benchmark.h>

#include "ChordLatency.h"
#include "IBusSession.h"
#include "X11VornLatency.h"

namespace {

void BM_IBusChordReleaseToWord(benchmark::State& state) {
  vorn::bench::TTrayDesk d;
  vorn::e2e::TIBusSession ibus(d.desk, VORN_BINARY, VORN_SCENARIO_DATA);
  ibus.OpenField("Vorn IBus latency field");
  ibus.ChooseVorn(d.desk.Driver().Connection());
  d.desk.Driver().Play(vorn::bench::ChordModeScript);
  vorn::bench::TWordGrowth word([&] { return ibus.Typed(); });
  vorn::bench::MeasureChordReleases(state, d.desk.Driver(), [&] { return word.Arrived(); });
}

void BM_X11ChordReleaseToWord(benchmark::State& state) { vorn::bench::MeasureX11Vorn(state); }

BENCHMARK(BM_IBusChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_X11ChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
