// The typing profiler: the hook path (time and heap allocations per key),
// reading and writing a full vornProfiler.ini, the report.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "session/TempDir.h"
#include "profiler/profiler.h"

namespace {
// Bumped by the replaced operator new below. Relaxed order is enough because only differences in
// the count are read, and no other memory is ordered by it.
std::atomic<long> gAllocations{0};
}

// Counts every heap allocation of the program; the pair is malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // Zero is raised to one so that a zero-size new still gets its own pointer; malloc(0) may return
  // null, and that would wrongly throw bad_alloc.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is routed to free too, so every block from the malloc-based new is released by
// free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vorn;

namespace {

// One key-down as the key pipe queued it reaches the profiler.
void BM_ProfilerKeyQueued(benchmark::State& state) {
  TTempDir dir;
  TProfiler p(dir.path());
  const char keys[] = "the quick brown fox";
  uint32_t tick = 0;
  size_t i = 0;
  long allocations = 0;
  TKeyPress key;
  key.down = true;
  for (auto _ : state) {
    // Subtracting one leaves out the terminating NUL, so the index cycles over the 19 characters;
    // for example, i = 19 wraps back to 't'.
    key.ch = static_cast<char16_t>(keys[i++ % (sizeof keys - 1)]);
    const long before = gAllocations.load(std::memory_order_relaxed);
    p.KeyQueued(key, tick += 90);
    // The difference around the call counts only what KeyQueued allocates. kAvgIterations divides
    // the total by the number of iterations, which gives allocations per key.
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_key"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProfilerKeyQueued);

// Feeds every ordered pair (a, b) of the key range, a after a 2000-tick gap and then b 123 ticks
// later. For n keys this makes n² pairs and 2n² calls.
void FillEveryPair(TProfiler& p) {
  uint32_t tick = 0;
  for (char16_t a = TProfiler::FirstKey; a <= TProfiler::LastKey; ++a)
    for (char16_t b = TProfiler::FirstKey; b <= TProfiler::LastKey; ++b) {
      p.AddKeyPairToProfile(a, tick += 2000);
      p.AddKeyPairToProfile(b, tick += 123);
    }
}

void BM_ProfilerSaveFull(benchmark::State& state) {
  TTempDir dir;
  TProfiler p(dir.path());
  for (auto _ : state) {
    // Refilling is kept out of the measured time, so only SaveProfile is timed.
    state.PauseTiming();
    FillEveryPair(p);
    state.ResumeTiming();
    p.SaveProfile();
  }
}
BENCHMARK(BM_ProfilerSaveFull)->Unit(benchmark::kMillisecond);

void BM_ProfilerLoadFull(benchmark::State& state) {
  TTempDir dir;
  {
    TProfiler p(dir.path());
    FillEveryPair(p);
  }
  for (auto _ : state) {
    auto p = std::make_unique<TProfiler>(dir.path());
    // Reading one pair count uses the loaded profile, so the load cannot be optimized away.
    benchmark::DoNotOptimize(p->PairCount(u'a', u'b'));
    state.PauseTiming();  // not the save at destruction
    p.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProfilerLoadFull)->Unit(benchmark::kMillisecond);

void BM_ProfilerShowStats(benchmark::State& state) {
  TTempDir dir;
  TProfiler p(dir.path());
  FillEveryPair(p);
  std::string report;
  for (auto _ : state) {
    p.ShowStats(report);
    benchmark::DoNotOptimize(report.data());
  }
}
BENCHMARK(BM_ProfilerShowStats)->Unit(benchmark::kMillisecond);

}  // namespace
