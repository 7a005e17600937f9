// The measure the latency benchmarks share: a, d and s pressed together and
// let go of, again and again, each time from the release until the word has
// arrived; the median and the 99th percentile go into the counters.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "KeyDriver.h"

namespace vorn::bench {

inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

// Whether a target window's log holds the release of a key past what
// earlier calls read: each call reads only what came since.
class TLogWatch {
public:
  TLogWatch(std::string log, unsigned keycode)
      : fLog(std::move(log)), fLine("release " + std::to_string(keycode) + " ") {}
  bool Arrived() {
    std::ifstream in(fLog);
    in.seekg(fOffset);
    std::string got;
    while (std::getline(in, got)) {
      if (in.eof()) break;  // a line still being written
      fOffset = in.tellg();
      if (got.rfind(fLine, 0) == 0) return true;
    }
    return false;
  }

private:
  std::string fLog, fLine;
  std::streamoff fOffset = 0;
};

// Whether a field's text has grown by a word ended with a blank since the
// last call said yes (the fields of input methods, read through text()).
class TWordGrowth {
public:
  explicit TWordGrowth(std::function<std::string()> text) : fText(std::move(text)), fBefore(fText().size()) {}
  bool Arrived() {
    const std::string text = fText();
    if (text.size() < fBefore + 5 || text.back() != ' ') return false;
    fBefore = text.size();
    return true;
  }

private:
  std::function<std::string()> fText;
  size_t fBefore;
};

// Each iteration from the release of the chord until arrived() says its word
// is there; play plays a KeyDriver script and returns once the display
// server has its events.
inline void MeasureChordReleases(benchmark::State& state, const std::function<void(const std::string&)>& play,
                                 const std::function<bool()>& arrived) {
  using TClock = std::chrono::steady_clock;
  std::vector<double> micros;
  for (auto _ : state) {
    play("+a +d +s");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a hand's pause
    play("-a -d -s");
    const auto released = TClock::now();
    while (!arrived()) {
      if (TClock::now() - released > std::chrono::seconds(5)) throw std::runtime_error("no word arrived");
      std::this_thread::sleep_for(std::chrono::microseconds(20));  // leave the cores to the others
    }
    const std::chrono::duration<double> took = TClock::now() - released;
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}

inline void MeasureChordReleases(benchmark::State& state, e2e::TKeyDriver& keys, const std::function<bool()>& arrived) {
  MeasureChordReleases(state, [&](const std::string& script) { keys.Play(script); }, arrived);
}

}  // namespace vorn::bench
