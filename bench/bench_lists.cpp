// Loading Vorn's built-in lists (data/ of the source tree) as a user's start
// does: the time of LoadLists and the heap it takes, for each setting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

#include "HeapPeak.h"

namespace vorn {
namespace {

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
  bench::MeasureLoads(
      state,
      [&] {
        auto t = std::make_unique<TReplacer>();
        t->setRootDataDir(VORN_DATA_DIR);
        t->setConfigPath(config.path());
        t->setIsSimple(simple);
        t->setEnableCompletion(true);
        return t;
      },
      [](TReplacer& t) { t.LoadLists(); });
}
BENCHMARK(BM_LoadShippedLists)->ArgName("simple")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vorn
