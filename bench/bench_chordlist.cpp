// The chord list window on the shipped lists: opening it (both lists filled,
// columns fitted, the window shown) and a search typed into it, on Qt's
// offscreen platform. Opening should stay under 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "session/TempDir.h"
#include "app/windows/ChordsFrm.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

namespace vorn {
namespace {

// The shipped lists with a first start's user files.
class TShippedLists {
public:
  TShippedLists() {
    fConfig.write("MyChords.lst", std::string(MyChordsHeader) + "\r\n");
    fConfig.write("MyDictionary.txt", "");
    fConfig.write("mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
    fReplacer.setRootDataDir(VORN_DATA_DIR);
    fReplacer.setConfigPath(fConfig.path());
    fReplacer.setIsSimple(false);
    fReplacer.LoadLists();
  }
  TReplacer& replacer() { return fReplacer; }

private:
  TTempDir fConfig;
  TReplacer fReplacer;
};

bool HaveShippedLists(benchmark::State& state) {
  if (std::filesystem::is_directory(VORN_DATA_DIR "/en-US")) return true;
  state.SkipWithError("no built-in lists at " VORN_DATA_DIR);
  return false;
}

void BM_OpenChordList(benchmark::State& state) {
  if (!HaveShippedLists(state)) return;
  TShippedLists lists;
  for (auto _ : state) {
    TfrmChords window(nullptr);
    window.setCompletions(&lists.replacer());
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.isVisible());
    state.PauseTiming();  // closing is not part of opening
    window.hide();
    state.ResumeTiming();
  }
  state.counters["chords"] = static_cast<double>(lists.replacer().GetChords(true).Count());
}
BENCHMARK(BM_OpenChordList)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each letter of a search filters both lists again.
void BM_SearchChordList(benchmark::State& state) {
  if (!HaveShippedLists(state)) return;
  TShippedLists lists;
  TfrmChords window(nullptr);
  window.setCompletions(&lists.replacer());
  window.show();
  QApplication::processEvents();
  auto* search = window.findChild<QLineEdit*>("edtSearch");
  for (auto _ : state) {
    for (const char* typed : {"t", "th", "the", "ther", "there"}) search->setText(typed);
    QApplication::processEvents();
    state.PauseTiming();
    search->clear();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(5 * state.iterations());
}
BENCHMARK(BM_SearchChordList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
