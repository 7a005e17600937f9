// From the release of a key to the text Vorn types for it arriving in the
// focused window, on a private Xvfb display: the host runs the X11 back end
// with the real key queue; the release of j makes it type one character.
// Reports the median and the 99th percentile of the iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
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

void BM_X11ReleaseToText(benchmark::State& state) {
  vorn::e2e::TE2eDesk desk({VORN_E2E_HOST, VORN_E2E_TARGET});
  vorn::e2e::TTargetLog target = desk.OpenTarget("Vorn latency target");
  std::string reply;
  if (!desk.StartHost(reply)) throw std::runtime_error("host did not start: " + reply);
  desk.Host("mode swallow");
  desk.Host("word x");
  vorn::e2e::TKeyDriver& keys = desk.Driver();
  const unsigned j = keys.KeycodeOf("j");
  std::vector<double> micros;
  size_t typed = 0;
  for (auto _ : state) {
    keys.Press(j);
    keys.Release(j);  // returns once the server has the release
    const auto released = TClock::now();
    ++typed;
    for (std::uintmax_t seen = 0;;) {
      if (TClock::now() - released > std::chrono::seconds(5))
        throw std::runtime_error("no text arrived after " + std::to_string(typed - 1) + " words: \"" + target.Text() + "\"");
      const std::uintmax_t now = target.Bytes();
      if (now == seen) {  // parse only when the window logged something
        std::this_thread::sleep_for(std::chrono::microseconds(20));  // leave the cores to the others
        continue;
      }
      seen = now;
      if (target.Text().size() >= typed) break;
    }
    const std::chrono::duration<double> took = TClock::now() - released;
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}

BENCHMARK(BM_X11ReleaseToText)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
