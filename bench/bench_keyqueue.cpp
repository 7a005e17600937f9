// The key queue sits inside the system keyboard hook: each event must cost little.
#include <benchmark/benchmark.h>

#include "UsKeyLayout.h"
#include "keys/GetKeys.h"
#include "keys/VornGetKeys.h"

using namespace vorn;

namespace {

void Prepare() {
  ResetKeyQueue();
  SetKeyCharLookup(&UsKeyChar);
  swallowPrintable = true;
}

// One key event queued by the hook and taken by the engine.
void BM_QueueAndGet(benchmark::State& state) {
  Prepare();
  TKeyPress k;
  uint16_t code = 'A';
  for (auto _ : state) {
    benchmark::DoNotOptimize(QueueKeyEvent(code, 30, false));
    benchmark::DoNotOptimize(GetKeyPress(k));
    code = code == 'Z' ? 'A' : code + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueAndGet);

// The whole hook side: log check, queue, notification, then the engine's read.
void BM_HookEventAndGet(benchmark::State& state) {
  Prepare();
  InstallHooks(&QueueKeyEvent, nullptr, nullptr, [](void*) {}, nullptr);
  TKeyPress k;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KeyboardHookEvent('K', 37, false));
    benchmark::DoNotOptimize(GetKeyPress(k));
  }
  RemoveHooks();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HookEventAndGet);

// The profiler's look at the waiting keys after each event, with a busy queue.
void BM_QueuedDownChars(benchmark::State& state) {
  Prepare();
  for (int i = 0; i < 50; ++i) QueueKeyEvent(static_cast<uint16_t>('A' + i % 26), 0, i % 2 == 1);
  char16_t buf[KeyQueueSlots];
  for (auto _ : state) benchmark::DoNotOptimize(GetQueuedDownChars(buf, KeyQueueSlots));
  ResetKeyQueue();
}
BENCHMARK(BM_QueuedDownChars);

}  // namespace
