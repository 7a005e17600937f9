// The keyboard mapper: resident memory of its tables, the per-key path,
// reading and writing a full vornMapper.ini, the coverage report.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "session/TempDir.h"
#include "mapper/Mapper.h"

using namespace vorn;

namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void ForEachChord(const std::function<void(const std::string&)>& f, std::string chord = "") {
  if (!chord.empty()) f(chord);
  if (chord.size() == 5) return;
  for (char c : TMapper::ChordKeys())
    if (chord.empty() || c > chord.back()) ForEachChord(f, chord + c);
}

void MarkEverything(TMapper& m) {
  ForEachChord([&](const std::string& c) {
    m.MarkTyped(false, c);
    m.MarkTyped(true, c);
  });
}

// Resident memory: the mapper as created, then with every chord of both
// typed tables marked. The four flag tables take 16 MiB in all.
void BM_MapperResidentMemory(benchmark::State& state) {
  for (auto _ : state) {
    TTempDir dir;
    const double before = ResidentMiB();
    auto m = std::make_unique<TMapper>(dir.path());
    const double created = ResidentMiB();
    MarkEverything(*m);
    const double marked = ResidentMiB();
    state.counters["tables_MiB"] = 4.0 * TChordFlags::Count / 8 / (1 << 20);
    state.counters["created_MiB"] = created - before;
    state.counters["typed_full_MiB"] = marked - before;
    state.counters["object_bytes"] = sizeof(TMapper);
  }
}
BENCHMARK(BM_MapperResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The key path: one held-key change and its report, on every key event.
void BM_MapperUpdateTyped(benchmark::State& state) {
  TTempDir dir;
  TMapper m(dir.path());
  std::string status, progress, log, typed, report;
  m.findNextTest(status, progress, {"ak+"}, log);
  bool held[256] = {};
  const char keys[] = "asdfjkl;";
  size_t i = 0;
  for (auto _ : state) {
    const unsigned char k = static_cast<unsigned char>(keys[i++ % 8]);
    held[k] = !held[k];
    m.updateTyped(held, false, typed, report);
    benchmark::DoNotOptimize(report.data());
  }
}
BENCHMARK(BM_MapperUpdateTyped);

void BM_MapperSaveFull(benchmark::State& state) {
  TTempDir dir;
  TMapper m(dir.path());
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(m.FilePath().c_str());
    MarkEverything(m);  // both halves dirty again
    state.ResumeTiming();
    m.SaveMapper();
  }
}
BENCHMARK(BM_MapperSaveFull)->Unit(benchmark::kMillisecond);

void BM_MapperLoadFull(benchmark::State& state) {
  TTempDir dir;
  {
    TMapper m(dir.path());
    MarkEverything(m);
    m.SaveMapper();
  }
  for (auto _ : state) {
    auto m = std::make_unique<TMapper>(dir.path());
    benchmark::DoNotOptimize(m->IsTyped(true, "a"));
    state.PauseTiming();  // not the freeing
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MapperLoadFull)->Unit(benchmark::kMillisecond);

void BM_MapperShowStats(benchmark::State& state) {
  TTempDir dir;
  TMapper m(dir.path());
  std::string report;
  for (auto _ : state) {
    m.ShowStats(report);
    benchmark::DoNotOptimize(report.data());
  }
}
BENCHMARK(BM_MapperShowStats)->Unit(benchmark::kMillisecond);

}  // namespace
