// Loading Vorn's built-in lists (data/ of the source tree) as a user's start
// does: the time of LoadLists and the heap it takes, for each setting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "session/TempDir.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

#include "HeapPeak.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The built-in lists without the context model (a user's old data folder):
// links to every file of data/ but the model's.
class TListsWithoutModel {
public:
  TListsWithoutModel() {
    for (const auto& entry : fs::recursive_directory_iterator(VORN_DATA_DIR)) {
      // Lexically: the links between settings (simple/ to chorded/) stay where they are.
      const fs::path to = fs::path(fRoot.path()) / entry.path().lexically_relative(VORN_DATA_DIR);
      if (entry.is_directory()) fs::create_directories(to);
      else if (entry.path().filename() != "contextModel.bin") fs::create_symlink(entry.path(), to);
    }
  }
  std::string path() const { return fRoot.path(); }

private:
  TTempDir fRoot;
};

// Arguments: the setting (0 chorded, 1 simple), and whether its context model is there.
void BM_LoadShippedLists(benchmark::State& state) {
  const bool simple = state.range(0) == 1, model = state.range(1) == 1;
  if (!fs::is_regular_file(VORN_DATA_DIR "/en-US/chorded/contextModel.bin")) {
    state.SkipWithError("no built-in lists with a context model at " VORN_DATA_DIR);
    return;
  }
  const TListsWithoutModel withoutModel;
  const std::string dataRoot = model ? std::string(VORN_DATA_DIR) : withoutModel.path();
  TTempDir config;  // a first start's user files
  config.write("MyChords.lst", std::string(MyChordsHeader) + "\r\n");
  config.write("MyDictionary.txt", "");
  config.write("mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
  bench::MeasureLoads(
      state,
      [&] {
        auto t = std::make_unique<TReplacer>();
        t->setRootDataDir(dataRoot);
        t->setConfigPath(config.path());
        t->setIsSimple(simple);
        t->setEnableCompletion(true);
        return t;
      },
      [](TReplacer& t) { t.LoadLists(); });
}
BENCHMARK(BM_LoadShippedLists)
    ->ArgNames({"simple", "model"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace vorn
