// The chord engine's cost per key event: a long stream of chords and
// Completion Mode typing through the key queue and ProcessKeys, with a
// generated dictionary of 60,000 chords and the headless platform stand-ins;
// and its cost per chord with the shipped dictionary (VORN_BENCH_DATA names
// another data folder, to set one dictionary against another).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "session/HeadlessEngine.h"
#include "session/TempDir.h"
#include "common/ListFiles.h"
#include "common/VornCommon.h"
#include "keys/VirtualKeys.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

struct TKeyStep {
  char16_t ch;
  uint16_t vk;
  bool down;
};

// Canonical one-syllable chords: a left part and a right part.
std::vector<std::string> Syllables() {
  const std::string left = "acdefqrstvwxz", right = "ijklmnopu";
  std::vector<std::string> lefts{""}, rights{""};
  for (size_t i = 0; i < left.size(); ++i) {
    lefts.push_back(std::string(1, left[i]));
    for (size_t j = i + 1; j < left.size(); ++j) lefts.push_back({left[i], left[j]});
  }
  for (size_t i = 0; i < right.size(); ++i) {
    rights.push_back(std::string(1, right[i]));
    for (size_t j = i + 1; j < right.size(); ++j) rights.push_back({right[i], right[j]});
  }
  std::vector<std::string> out;
  for (const auto& l : lefts)
    for (const auto& r : rights)
      if (!l.empty() || !r.empty()) out.push_back(l + "+" + r);
  return out;
}

// A configuration folder as a new user has it, with these options.
void WriteUserFiles(const std::string& config, const std::string& options) {
  std::ofstream(config + "MyChords.lst") << MyChordsHeader << "\r\n";
  std::ofstream(config + "MyDictionary.txt");
  std::ofstream(config + "mySeqCompletions.lst") << "// custom sequence completions\r\n";
  std::ofstream(config + "options.ini") << options;
}

class TEngineBench {
public:
  TEngineBench() {
    const std::string lists = dir.path() + "data/en-US/chorded/";
    fs::create_directories(lists);
    fs::create_directories(dir.path() + "config");
    const std::vector<std::string> syl = Syllables();
    std::ofstream chords(lists + "Chords2spl.lst"), prefixes(lists + "ChordPrefixes.lst"),
        words(lists + "fullWordList.lst");
    int n = 0;
    // Two-syllable chords; their first syllables are prefixes.
    for (size_t i = 0; i < syl.size() && n < 60000; ++i) {
      prefixes << syl[i] << "|p" << i << "\r\n";
      for (size_t j = 0; j < 60 && n < 60000; ++j, ++n) {
        chords << syl[i] << "#" << syl[(i * 7 + j) % syl.size()] << "|word" << n << "\r\n";
        if (j == 0) stream.push_back({syl[i], syl[(i * 7) % syl.size()]});
      }
    }
    for (int w = 0; w < 60000; ++w) words << "word" << w << "\r\n";
    chords.close();
    prefixes.close();
    words.close();
    for (const char* f : {"Chords2spl-variants.lst", "completions.lst", "completionsOptShift.lst", "seqCompletions.lst"})
      std::ofstream(lists + f) << "// empty\r\n";
    WriteUserFiles(dir.path() + "config/",
                   "[Chords]\nUseChords=True\nAllowedMischords=3\n[Completion]\nCompletionEnabled=True\n"
                   "PredictiveTextEnabled=True\nShowFullWords=True\nShowTypos=True\n[Advanced]\nFixCase=True\n");
    engine = std::make_unique<THeadlessEngine>(dir.path(), dir.path() + "config/");
    engine->replacer.checkListsLoaded();
  }

  // The key events of typing every sampled chord, then some plain words in
  // Completion Mode reached with a Ctrl tap for each.
  std::vector<TKeyStep> Script() const {
    std::vector<TKeyStep> steps;
    auto press = [&](const std::string& keys, bool down) {
      for (char c : keys)
        if (c != '+') steps.push_back({static_cast<char16_t>(c), UsVkOfChar(static_cast<char16_t>(c)), down});
    };
    for (const auto& chord : stream) {
      press(chord.first, true);
      press(chord.first, false);
      press(chord.second, true);
      press(chord.second, false);
      steps.push_back({' ', vk::Space, true});
      steps.push_back({' ', vk::Space, false});
      steps.push_back({0, vk::LControl, true});
      steps.push_back({0, vk::LControl, false});
      for (char c : std::string("word12 ")) {
        steps.push_back({static_cast<char16_t>(c), UsVkOfChar(static_cast<char16_t>(c)), true});
        steps.push_back({static_cast<char16_t>(c), UsVkOfChar(static_cast<char16_t>(c)), false});
      }
    }
    return steps;
  }

  TTempDir dir;
  std::vector<std::pair<std::string, std::string>> stream;
  std::unique_ptr<THeadlessEngine> engine;
};

// Plays the script once an iteration, in Chord Mode, timing each key event
// with the tick that follows it; per: what a "per_unit" figure divides by.
void PlayTimed(benchmark::State& state, THeadlessEngine& h, const std::vector<TKeyStep>& script, size_t units) {
  h.engine.SetChordMode(true, false);
  // A key event with the tick that follows it: the nanoseconds they took.
  auto play = [&h](const TKeyStep& k) {
    const auto t0 = std::chrono::steady_clock::now();
    h.KeyEvent(k.ch, k.down, k.vk);
    h.engine.tmWaitKeysTimer();
    const auto t1 = std::chrono::steady_clock::now();
    // The stand-ins' records grow with every hint; their reallocations are no engine time.
    h.hint.calls.clear();
    h.predHint.calls.clear();
    h.log.clear();
    if (!h.engine.InChordMode() && !h.engine.InOneWordMode()) h.engine.SetChordMode(true, false);
    return std::chrono::duration<double, std::nano>(t1 - t0).count();
  };
  auto clearOutput = [&h] {
    h.output.appText.clear();
    h.output.sent.clear();
  };
  // One pass untimed: the first events of a new engine pay for its first allocations.
  for (const TKeyStep& k : script) play(k);
  clearOutput();
  std::vector<double> nanos;
  nanos.reserve(script.size() * 4);
  size_t events = 0, played = 0;
  for (auto _ : state) {
    for (const TKeyStep& k : script) nanos.push_back(play(k));
    events += script.size();
    played += units;
    clearOutput();
  }
  std::sort(nanos.begin(), nanos.end());
  double sum = 0;
  for (double v : nanos) sum += v;
  state.counters["events"] = static_cast<double>(events);
  state.counters["events_per_s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["mean_us"] = sum / static_cast<double>(nanos.size()) / 1000.0;
  state.counters["p99_us"] = nanos[nanos.size() * 99 / 100] / 1000.0;
  state.counters["max_us"] = nanos.back() / 1000.0;
  if (units) state.counters["per_unit_us"] = sum / static_cast<double>(played) / 1000.0;
}

void BM_EngineKeyEvent(benchmark::State& state) {
  TEngineBench bench;
  PlayTimed(state, *bench.engine, bench.Script(), 0);
}
BENCHMARK(BM_EngineKeyEvent)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first chords of the shipped list (its most frequent words) that are one
// stroke of letter keys, as many as the argument says: all keys down in the
// chord's order, all up, a Space (a chord that begins longer ones waits for
// it). per_unit_us is per chord. Two dictionaries are set against each other
// at the same count: the older one has only about 1,000 such chords.
void BM_ShippedChords(benchmark::State& state) {
  const char* other = std::getenv("VORN_BENCH_DATA");
  const std::string data = other ? other : VORN_DATA_DIR;
  TStringList chords;
  chords.LoadFromFile(data + "/en-US/chorded/Chords2spl.lst");
  clean_list(chords);
  const auto wanted = static_cast<size_t>(state.range(0));
  std::vector<TKeyStep> script;
  size_t taken = 0;
  for (size_t i = 0; i < chords.Count() && taken < wanted; ++i) {
    const std::string chord = chords.Names(i);
    std::string keys;
    for (char c : chord)
      if (c != '+') keys += c;
    if (keys.empty() || !std::all_of(keys.begin(), keys.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    for (bool down : {true, false})
      for (char c : keys) script.push_back({static_cast<char16_t>(c), UsVkOfChar(static_cast<char16_t>(c)), down});
    script.push_back({' ', vk::Space, true});
    script.push_back({' ', vk::Space, false});
    ++taken;
  }
  TTempDir config;
  WriteUserFiles(config.path(), "[Chords]\nUseChords=True\nShowChordHints=False\n[Completion]\nPredictiveTextEnabled=False\n");
  THeadlessEngine h(fs::path(data).parent_path().string() + "/", config.path());
  h.replacer.checkListsLoaded();
  PlayTimed(state, h, script, taken);
  state.counters["chords"] = static_cast<double>(taken);
}
BENCHMARK(BM_ShippedChords)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace vorn
