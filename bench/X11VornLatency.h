// The X11 side of the latency comparisons: this build's vorn (on the
// scenario data set, in Chord Mode) through its X11 back end into a target
// window, on a private display with openbox and a trayer tray.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ChordLatency.h"
#include "DataSetProgram.h"
#include "DeskWindows.h"
#include "E2eDesk.h"

namespace vorn::bench {

// Chord Mode, from the Completion Mode vorn starts in.
constexpr const char* ChordModeScript = "tap:Shift_R wait:300 +Shift_L tap:space -Shift_L wait:500";

// A private display with a tray for vorn's icon.
struct TTrayDesk {
  TTrayDesk() : desk({"", VORN_E2E_TARGET}) {
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    tray = desk.LaunchTray();
  }
  e2e::TE2eDesk desk;
  e2e::TChildProcess tray;
};

inline void MeasureX11Vorn(benchmark::State& state) {
  namespace fs = std::filesystem;
  using namespace std::chrono_literals;
  TTrayDesk d;
  const std::string home = d.desk.Folder() + "/x11home";
  fs::create_directories(home + "/config");
  const std::string program = e2e::ProgramWithDataSet(home, VORN_BINARY, VORN_SCENARIO_DATA);
  fs::create_directories(home + "/run");
  fs::permissions(home + "/run", fs::perms::owner_all);
  d.desk.OpenTarget("Vorn X11 latency target");
  e2e::TChildProcess vorn({program, "--x11"},
                          {{"DISPLAY", d.desk.Display()}, {"XDG_CONFIG_HOME", home + "/config"},
                           {"XDG_RUNTIME_DIR", home + "/run"}, {"NO_AT_BRIDGE", "1"}});
  ::Display* dpy = d.desk.Driver().Connection();
  if (!e2e::WaitFor([&] { return e2e::TrayIcon(dpy) != 0; }, 30s)) throw std::runtime_error("no tray icon");
  for (int i = 0; i < 2; ++i)
    if (!e2e::AnswersPing(dpy, e2e::TrayIcon(dpy), 60s)) throw std::runtime_error("vorn does not answer");
  e2e::TKeyDriver& keys = d.desk.Driver();
  keys.Play(ChordModeScript);
  // The word is there with the release of its last key, the blank; the
  // blank of the switch to Chord Mode is behind us.
  TLogWatch word(d.desk.Folder() + "/target1.log", keys.KeycodeOf("space"));
  while (word.Arrived()) {
  }
  MeasureChordReleases(state, keys, [&] { return word.Arrived(); });
}

}  // namespace vorn::bench
