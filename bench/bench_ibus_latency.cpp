// From the release of a chord's keys to its word in a GTK text field, with
// Vorn (this build's program, on the scenario data set, in Chord Mode) as
// the IBus engine of a private daemon, and beside it the same through Vorn's
// X11 back end into the same kind of field: a, d and s pressed together and
// let go type "said ". Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "DataSetProgram.h"
#include "DeskWindows.h"
#include "E2eDesk.h"
#include "IBusSession.h"
#include "VornComponent.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using vorn::e2e::TChildProcess;
using vorn::e2e::TE2eDesk;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

// Chord Mode, then the chord again and again; each time from the release
// until the field's text has grown by the word.
void MeasureChords(benchmark::State& state, vorn::e2e::TKeyDriver& keys, const std::function<std::string()>& typed) {
  keys.Play("tap:Shift_R wait:300 +Shift_L tap:space -Shift_L wait:500");
  std::vector<double> micros;
  for (auto _ : state) {
    const size_t before = typed().size();
    keys.Play("+a +d +s");
    std::this_thread::sleep_for(5ms);  // a hand's pause
    keys.Play("-a -d -s");             // returns once the server has the releases
    const auto released = TClock::now();
    for (;;) {
      const std::string text = typed();
      if (text.size() >= before + 5 && text.back() == ' ') break;
      if (TClock::now() - released > 5s) throw std::runtime_error("no word arrived; the field has \"" + text + "\"");
      std::this_thread::sleep_for(20us);  // leave the cores to the others
    }
    const std::chrono::duration<double> took = TClock::now() - released;
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}

struct TDesk {
  TDesk() : desk({"", ""}) {
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    tray = desk.LaunchTray();
  }
  TE2eDesk desk;
  TChildProcess tray;
};

void BM_IBusChordReleaseToWord(benchmark::State& state) {
  TDesk d;
  vorn::e2e::TIBusSession ibus(d.desk, VORN_BINARY, VORN_SCENARIO_DATA);
  ibus.OpenField("Vorn IBus latency field");
  ibus.ChooseVorn(d.desk.Driver().Connection());
  MeasureChords(state, d.desk.Driver(), [&] { return ibus.Typed(); });
}

void BM_X11ChordReleaseToWord(benchmark::State& state) {
  TDesk d;
  const std::string home = d.desk.Folder() + "/x11home";
  fs::create_directories(home + "/config");
  const std::string program = vorn::e2e::ProgramWithDataSet(home, VORN_BINARY, VORN_SCENARIO_DATA);
  fs::create_directories(home + "/run");
  fs::permissions(home + "/run", fs::perms::owner_all);
  const std::string field = home + "/field.txt";
  // The same field, its keys straight from X11 (no input method).
  TChildProcess window({"/usr/bin/python3", VORN_IBUS_FIELD, "Vorn X11 latency field", field},
                       {{"DISPLAY", d.desk.Display()}, {"GTK_IM_MODULE", "gtk-im-context-simple"}, {"NO_AT_BRIDGE", "1"}},
                       true);
  if (window.ReadUntil("ready", 30s).empty()) throw std::runtime_error("the GTK field did not come up");
  TChildProcess vorn({program, "--x11"},
                     {{"DISPLAY", d.desk.Display()}, {"XDG_CONFIG_HOME", home + "/config"},
                      {"XDG_RUNTIME_DIR", home + "/run"}, {"NO_AT_BRIDGE", "1"}});
  ::Display* dpy = d.desk.Driver().Connection();
  if (!vorn::e2e::WaitFor([&] { return vorn::e2e::TrayIcon(dpy) != 0; }, 30s)) throw std::runtime_error("no tray icon");
  for (int i = 0; i < 2; ++i)
    if (!vorn::e2e::AnswersPing(dpy, vorn::e2e::TrayIcon(dpy), 60s)) throw std::runtime_error("vorn does not answer");
  MeasureChords(state, d.desk.Driver(), [&] { return vorn::e2e::FileText(field); });
}

BENCHMARK(BM_IBusChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_X11ChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
