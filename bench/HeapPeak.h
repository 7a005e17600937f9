// Heap accounting for a benchmark program: every operator new and delete goes
// through here, so a benchmark can read the live heap bytes and their peak.
// Include it in one file of the program only (it replaces the operators).
#pragma once
#include <benchmark/benchmark.h>
#include <malloc.h>

#ifdef _WIN32
// The C runtime of Windows names the size of a block so.
#define malloc_usable_size _msize
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace vorn::bench {

inline std::atomic<size_t> gHeapNow{0}, gHeapPeak{0};

inline void* TrackedAlloc(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const size_t now = gHeapNow += malloc_usable_size(p);
  size_t peak = gHeapPeak.load();
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

inline void TrackedFree(void* p) noexcept {
  if (!p) return;
  gHeapNow -= malloc_usable_size(p);
  std::free(p);
}

// Times load(*make()) per iteration and reports the heap it peaked at and
// kept, in MB; making the object and freeing it (which may save files) are
// not part of the load.
template <class FMake, class FLoad>
void MeasureLoads(benchmark::State& state, FMake make, FLoad load) {
  size_t peak = 0, retained = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto made = make();
    const size_t before = gHeapNow.load();
    gHeapPeak = before;
    state.ResumeTiming();
    load(*made);
    state.PauseTiming();
    peak = std::max(peak, gHeapPeak.load() - before);
    retained = gHeapNow.load() - before;
    made.reset();
    state.ResumeTiming();
  }
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["retained_MB"] = static_cast<double>(retained) / (1 << 20);
}

}  // namespace vorn::bench

void* operator new(size_t n) { return vorn::bench::TrackedAlloc(n); }
void* operator new[](size_t n) { return vorn::bench::TrackedAlloc(n); }
void operator delete(void* p) noexcept { vorn::bench::TrackedFree(p); }
void operator delete[](void* p) noexcept { vorn::bench::TrackedFree(p); }
void operator delete(void* p, size_t) noexcept { vorn::bench::TrackedFree(p); }
void operator delete[](void* p, size_t) noexcept { vorn::bench::TrackedFree(p); }
