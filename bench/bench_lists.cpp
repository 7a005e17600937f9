// Loading Vorn's built-in lists (data/ of the source tree) as a user's start
// does: the time of LoadLists and the heap it takes, for each setting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

#include "HeapPeak.h"

namespace vorn {
namespace {

using bench::gHeapNow;
using bench::gHeapPeak;

// Argument 0: the chorded setting, 1: the simple one.
void BM_LoadShippedLists(benchmark::State& state) {
  const bool simple = state.range(0) == 1;
  if (!std::filesystem::is_directory(VORN_DATA_DIR "/en-US")) {
    state.SkipWithError("no built-in lists at " VORN_DATA_DIR);
    return;
  }
  TTempDir config;  // a first start's user files
  config.write("MyChords.lst", std::string(MyChordsHeader) + "\r\n");
  config.write("MyDictionary.txt", "");
  config.write("mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
  size_t peak = 0, retained = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* t = new TReplacer;
    t->setRootDataDir(VORN_DATA_DIR);
    t->setConfigPath(config.path());
    t->setIsSimple(simple);
    t->setEnableCompletion(true);
    const size_t before = gHeapNow.load();
    gHeapPeak = before;
    state.ResumeTiming();
    t->LoadLists();
    state.PauseTiming();
    peak = std::max(peak, gHeapPeak.load() - before);
    retained = gHeapNow.load() - before;
    delete t;  // saves the user files, outside the timing
    state.ResumeTiming();
  }
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["retained_MB"] = static_cast<double>(retained) / (1 << 20);
}
BENCHMARK(BM_LoadShippedLists)->ArgName("simple")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vorn
