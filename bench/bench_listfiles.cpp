// Loading a large pipe list against the cost of merely reading its lines.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <fstream>
#include <string>
#include <vector>

#include "session/TempDir.h"
#include "common/ListFiles.h"

using namespace vorn;

namespace {

constexpr int kLines = 300000;

// A generated list shaped like the built-in ones: comments, pipe pairs, a few
// tabs and trailing notes, CR LF line ends.
const std::string& ListFile() {
  static TTempDir dir;
  static const std::string path = [] {
    std::string text = "// generated word sequences\r\n";
    text.reserve(static_cast<size_t>(kLines) * 32);
    for (int i = 1; i < kLines; ++i) {
      const std::string n = std::to_string(i);
      if (i % 1000 == 0) text += "// section " + n + "\r\n";
      else if (i % 97 == 0) text += "word" + n + "\t|value " + n + " // note\r\n";
      else text += "word" + n + " next|the following " + n + "\r\n";
    }
    return dir.write("big.lst", text);
  }();
  return path;
}

// Per heap state, from the baseline run.
double gReadLinesSeconds[2] = {0, 0};

// This thread's processor time: the machine may be shared with other work.
double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Times one load; freeing the result afterwards is not part of loading it.
// Argument fresh_heap 1: each load starts on a heap with nothing free in it,
// as the start-up load of a new process does (pages still to be touched);
// 0: each load reuses the blocks the previous result freed.
template <class TResult, class FLoad>
void TimeLoads(benchmark::State& state, FLoad load, double* secondsPerLoad) {
  const bool freshHeap = state.range(0) == 1;
  double total = 0;
  for (auto _ : state) {
    if (freshHeap) malloc_trim(0);
    double s;
    {
      TResult result;
      const double t0 = ThreadSeconds();
      load(result);
      s = ThreadSeconds() - t0;
      benchmark::DoNotOptimize(result);
    }
    state.SetIterationTime(s);
    total += s;
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  if (secondsPerLoad) *secondsPerLoad = total / static_cast<double>(state.iterations());
}

// Goal: a load costs at most 3 times the plain read of the same file.
void ReportRatio(benchmark::State& state, double seconds) {
  const double baseline = gReadLinesSeconds[state.range(0)];
  if (baseline > 0) state.counters["x_read_lines"] = seconds / baseline;
}

void BM_ReadLinesIntoVector(benchmark::State& state) {
  const std::string& path = ListFile();
  TimeLoads<std::vector<std::string>>(
      state,
      [&](std::vector<std::string>& lines) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
      },
      &gReadLinesSeconds[state.range(0)]);
}

void BM_LoadPipeHash(benchmark::State& state) {
  const std::string& path = ListFile();
  double seconds = 0;
  TimeLoads<TPipeHash>(state, [&](TPipeHash& hash) { load_pipe_hash(path, hash); }, &seconds);
  ReportRatio(state, seconds);
}

// The floor under load_pipe_hash: only the hash inserts of the same pairs,
// already split and cleaned.
void BM_HashInsertsAlone(benchmark::State& state) {
  TPipeHash pairs;
  load_pipe_hash(ListFile(), pairs);
  const std::vector<std::pair<std::string, std::string>> source(pairs.begin(), pairs.end());
  double seconds = 0;
  TimeLoads<TPipeHash>(
      state,
      [&](TPipeHash& hash) {
        hash.reserve(source.size());
        for (const auto& [name, value] : source) hash.try_emplace(name, value);
      },
      &seconds);
  ReportRatio(state, seconds);
}

void BM_LoadPipeFileLenient(benchmark::State& state) {
  const std::string& path = ListFile();
  TimeLoads<TPipeHash>(state, [&](TPipeHash& hash) { load_pipe_file(path, hash, false); }, nullptr);
}

#define LOAD_BENCHMARK(f) \
  BENCHMARK(f)->ArgName("fresh_heap")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
// The baseline runs first: the others report against it.
LOAD_BENCHMARK(BM_ReadLinesIntoVector);
LOAD_BENCHMARK(BM_LoadPipeHash);
LOAD_BENCHMARK(BM_HashInsertsAlone);
LOAD_BENCHMARK(BM_LoadPipeFileLenient);

}  // namespace
