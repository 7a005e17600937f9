// From the release of a chord's keys to its word, with the program itself
// (this build's vorn, on the scenario data set, in Chord Mode): as the IBus
// engine of a private daemon into a GTK text field (GTK's input-method
// module), and through its X11 back end into a target window: a, d and s
// pressed together and let go type "said ". Reports the median and the 99th
// percentile; the goals are a median within 1 ms and a p99 within 3 ms.
// The GTK field says its text on a pipe at each change, and the bench waits
// on that pipe: the word counts as arrived when the field has it, with no
// file written and read between.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "ChordLatency.h"
#include "IBusSession.h"
#include "X11VornLatency.h"

namespace {

using namespace std::chrono_literals;

// The field's text as its last "typed" line said; Heard() waits up to wait
// for a line, then takes those already read with it.
class TFieldReports {
public:
  explicit TFieldReports(vorn::e2e::TChildProcess& field) : fField(field) {}
  void Heard(std::chrono::milliseconds wait) {
    std::string line;
    while (fField.ReadLine(line, wait)) {
      if (line.rfind(Prefix, 0) == 0) fText = line.substr(Prefix.size());
      wait = 0ms;
    }
  }
  const std::string& Text() const { return fText; }

private:
  static inline const std::string Prefix = "typed ";
  vorn::e2e::TChildProcess& fField;
  std::string fText;
};

void BM_IBusChordReleaseToWord(benchmark::State& state) {
  vorn::bench::TTrayDesk d;
  vorn::e2e::TIBusSession ibus(d.desk, VORN_BINARY, VORN_SCENARIO_DATA);
  vorn::e2e::TChildProcess field = ibus.Start({"/usr/bin/python3", VORN_IBUS_FIELD, "Vorn IBus latency field", "-"});
  if (field.ReadUntil("ready", 30s).empty()) throw std::runtime_error("the GTK field did not come up");
  ibus.ChooseVorn(d.desk.Driver().Connection());
  d.desk.Driver().Play(vorn::bench::ChordModeScript);
  TFieldReports reports(field);
  reports.Heard(100ms);  // what the switch to Chord Mode left in the field
  vorn::bench::TWordGrowth word([&] { return reports.Text(); });
  vorn::bench::MeasureChordReleases(state, d.desk.Driver(), [&] {
    // Blocks on the pipe until the field says something (the 5 s limit is
    // the measure's own).
    reports.Heard(100ms);
    return word.Arrived();
  });
}

void BM_X11ChordReleaseToWord(benchmark::State& state) { vorn::bench::MeasureX11Vorn(state); }

BENCHMARK(BM_IBusChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_X11ChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
