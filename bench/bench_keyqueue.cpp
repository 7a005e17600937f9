// The key pipe sits on the road of every key: each event must cost little.
#include <benchmark/benchmark.h>

#include "session/UsKeyLayout.h"
#include "keys/KeyPipe.h"

using namespace vorn;

namespace {

const TFunctionLayout kUs{&UsKeyChar};
const TSwallowPolicy kChordMode{true, false, false};

// One key event queued and taken by the engine.
void BM_QueueAndGet(benchmark::State& state) {
  TKeyQueue queue;
  TKeyPress k;
  uint16_t code = 'A';
  for (auto _ : state) {
    benchmark::DoNotOptimize(queue.Push(code, 30, false, {}, kChordMode, kUs));
    benchmark::DoNotOptimize(queue.Pop(k));
    code = code == 'Z' ? 'A' : code + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueAndGet);

class TNoListener : public IKeyListener {
  void KeyQueued(const TKeyPress&) override {}
  void Clicked() override {}
};

// The whole back end's side: judge, log check, queue, listener, then the engine's read.
void BM_HookEventAndGet(benchmark::State& state) {
  TKeyPipe pipe;
  TNoListener listener;
  pipe.UseLayout(&kUs);
  pipe.SetListener(&listener);
  pipe.SetPasswordJudge([] { return false; });
  pipe.SetSwallowPrintable(true);
  TKeyPress k;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pipe.KeyHeard(THeardKey{'K', 37, false}));
    benchmark::DoNotOptimize(pipe.Next(k));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HookEventAndGet);

// The waiting keys' characters, with a busy queue.
void BM_QueuedDownChars(benchmark::State& state) {
  TKeyPipe pipe;
  pipe.UseLayout(&kUs);
  for (int i = 0; i < 50; ++i) pipe.KeyHeard(THeardKey{static_cast<uint16_t>('A' + i % 26), 0, i % 2 == 1});
  char16_t buf[KeyQueueSlots];
  for (auto _ : state) benchmark::DoNotOptimize(pipe.QueuedDownChars(buf, KeyQueueSlots));
}
BENCHMARK(BM_QueuedDownChars);

}  // namespace
