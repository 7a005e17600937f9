// From the release of a chord's keys to its word, with the program itself
// (this build's vorn, on the scenario data set, in Chord Mode): as the IBus
// engine of a private daemon into a GTK text field (GTK's input-method
// module), and through its X11 back end into a target window: a, d and s
// pressed together and let go type "said ". Reports the median and the 99th
// percentile; the goals are a median within 1 ms and a p99 within 3 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "ChordLatency.h"
#include "DataSetProgram.h"
#include "DeskWindows.h"
#include "E2eDesk.h"
#include "IBusSession.h"
#include "VornComponent.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vorn::e2e::TChildProcess;
using vorn::e2e::TE2eDesk;

constexpr const char* ChordMode = "tap:Shift_R wait:300 +Shift_L tap:space -Shift_L wait:500";

struct TDesk {
  TDesk() : desk({"", VORN_E2E_TARGET}) {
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
  d.desk.Driver().Play(ChordMode);
  size_t before = ibus.Typed().size();
  vorn::bench::MeasureChordReleases(state, d.desk.Driver(), [&] {
    const std::string text = ibus.Typed();
    if (text.size() < before + 5 || text.back() != ' ') return false;
    before = text.size();
    return true;
  });
}

void BM_X11ChordReleaseToWord(benchmark::State& state) {
  TDesk d;
  const std::string home = d.desk.Folder() + "/x11home";
  fs::create_directories(home + "/config");
  const std::string program = vorn::e2e::ProgramWithDataSet(home, VORN_BINARY, VORN_SCENARIO_DATA);
  fs::create_directories(home + "/run");
  fs::permissions(home + "/run", fs::perms::owner_all);
  d.desk.OpenTarget("Vorn X11 latency target");
  TChildProcess vorn({program, "--x11"},
                     {{"DISPLAY", d.desk.Display()}, {"XDG_CONFIG_HOME", home + "/config"},
                      {"XDG_RUNTIME_DIR", home + "/run"}, {"NO_AT_BRIDGE", "1"}});
  ::Display* dpy = d.desk.Driver().Connection();
  if (!vorn::e2e::WaitFor([&] { return vorn::e2e::TrayIcon(dpy) != 0; }, 30s)) throw std::runtime_error("no tray icon");
  for (int i = 0; i < 2; ++i)
    if (!vorn::e2e::AnswersPing(dpy, vorn::e2e::TrayIcon(dpy), 60s)) throw std::runtime_error("vorn does not answer");
  vorn::e2e::TKeyDriver& keys = d.desk.Driver();
  keys.Play(ChordMode);
  // The word is there with the release of its last key, the blank; the
  // blank of the switch to Chord Mode is behind us.
  vorn::bench::TLogWatch word(d.desk.Folder() + "/target1.log", keys.KeycodeOf("space"));
  while (word.Arrived()) {
  }
  vorn::bench::MeasureChordReleases(state, keys, [&] { return word.Arrived(); });
}

BENCHMARK(BM_IBusChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_X11ChordReleaseToWord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
