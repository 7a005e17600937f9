// Text model speed and memory: loading large generated lists, the completion
// lookup of every keystroke against the plain scan it replaces, and each
// keystroke of a real text on the shipped lists with and without the context model.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <unordered_set>
#include <utility>

#include "session/TempDir.h"
#include "common/VornCommon.h"
#include "textmodel/WordContext.h"
#include "textmodel/replacer.h"

#include "HeapPeak.h"


namespace vorn {
namespace {

namespace fs = std::filesystem;

constexpr size_t kWords = 300000, kChords = 100000, kSeqPairs = 500000;

// Letters weighted roughly as in English text, so that short prefixes are
// as unevenly common as they are in a real word list.
std::string RandomWord(std::mt19937& rng) {
  static const char letters[] = "eeeeeeeeeeeetttttttttaaaaaaaaooooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrddddlllluuucccmmmwwffggyyppbbvkjxqz";
  std::uniform_int_distribution<size_t> pick(0, sizeof(letters) - 2);
  std::uniform_int_distribution<int> len(2, 12);
  std::string w;
  for (int n = len(rng); n > 0; --n) w += letters[pick(rng)];
  return w;
}

// A unique chord string for each number: syllables of left and right keys.
std::string ChordFor(size_t n) {
  static const char left[] = "acdefqrstvwxz", right[] = "ijklmnopu";
  std::string chord;
  do {
    if (!chord.empty()) chord += '#';
    chord += left[n % 13];
    n /= 13;
    chord += '+';
    chord += right[n % 9];
    n /= 9;
  } while (n > 0);
  return chord;
}

void WriteLines(const fs::path& path, const std::string& header, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  out << header << "\r\n";
  for (const auto& l : lines) out << l << "\r\n";
}

// Lists of the full sizes divided by `divisor`; the smaller ones show how the
// load time grows with the size of the lists.
struct GeneratedLists {
  fs::path root;
  std::vector<std::string> words;
  std::vector<std::string> prefixes;  // 1 to 4 letters, taken from the words

  explicit GeneratedLists(size_t divisor) {
    const size_t nWords = kWords / divisor, nChords = kChords / divisor, nSeqPairs = kSeqPairs / divisor;
    root = fs::temp_directory_path() /
           ("vorn-bench-textmodel-" + std::to_string(::getpid()) + "-" + std::to_string(divisor));
    const fs::path lists = root / "data/en-US/chorded", config = root / "config";
    fs::create_directories(lists);
    fs::create_directories(config);
    std::mt19937 rng(42);
    words.reserve(nWords);
    for (size_t i = 0; i < nWords; ++i) words.push_back(RandomWord(rng));
    WriteLines(lists / "fullWordList.lst", "// words", words);

    std::uniform_int_distribution<size_t> anyWord(0, nWords - 1);
    std::vector<std::string> chords;
    for (size_t i = 0; i < nChords; ++i) chords.push_back(ChordFor(i) + "|" + words[anyWord(rng)]);
    WriteLines(lists / "Chords2spl.lst", "// chords", chords);
    std::vector<std::string> variants, prefixLines;
    for (size_t i = 0; i < 2000; ++i) variants.push_back(ChordFor(nChords + i) + "|" + words[anyWord(rng)]);
    for (size_t i = 0; i < 20000; ++i) prefixLines.push_back(ChordFor(i * 5) + "k|");
    WriteLines(lists / "Chords2spl-variants.lst", "// variants", variants);
    WriteLines(lists / "ChordPrefixes.lst", "// prefixes", prefixLines);

    std::unordered_set<std::string> seen;
    std::vector<std::string> completions, optimal;
    for (size_t i = 0; completions.size() < 10000; ++i) {
      const std::string& w = words[anyWord(rng)];
      const std::string key = w.substr(0, 2 + i % 3) + std::string(i % 3, '^');
      if (seen.insert(key).second) completions.push_back(key + "|" + w);
    }
    for (size_t i = 0; i < 10000; ++i) optimal.push_back(words[i].substr(0, 2) + "^!|" + words[i]);
    WriteLines(lists / "completions.lst", "// completions", completions);
    WriteLines(lists / "completionsOptShift.lst", "// optimal keys", optimal);

    seen.clear();
    std::vector<std::string> pairs;
    pairs.reserve(nSeqPairs);
    std::uniform_int_distribution<int> contextWords(1, 3);
    while (pairs.size() < nSeqPairs) {
      std::string context = words[anyWord(rng)];
      for (int n = contextWords(rng); n > 1; --n) context += " " + words[anyWord(rng)];
      if (seen.insert(context).second) pairs.push_back(context + "|" + words[anyWord(rng)]);
    }
    WriteLines(lists / "seqCompletions.lst", "// sequences", pairs);

    std::vector<std::string> myChords, myDictionary, mySeq;
    for (size_t i = 0; i < 100; ++i) myChords.push_back("b+y#" + ChordFor(i) + "|" + words[i]);
    for (size_t i = 0; i < 100; ++i) myDictionary.push_back(RandomWord(rng) + "x");
    for (size_t i = 0; i < 2000; ++i) mySeq.push_back("user " + std::to_string(i) + "|" + words[i]);
    WriteLines(config / "MyChords.lst", MyChordsHeader, myChords);
    WriteLines(config / "MyDictionary.txt", "// mine", myDictionary);
    WriteLines(config / "mySeqCompletions.lst", MySeqCompletionsHeader, mySeq);

    std::uniform_int_distribution<size_t> prefixLen(1, 4);
    for (size_t i = 0; i < 1000; ++i) prefixes.push_back(words[anyWord(rng)].substr(0, prefixLen(rng)));
  }
  ~GeneratedLists() { fs::remove_all(root); }

  void SetPaths(TReplacer& t) const {
    t.setRootDataDir((root / "data").string());
    t.setConfigPath((root / "config").string() + "/");
    t.setEnableCompletion(true);
  }
};

const GeneratedLists& Lists(size_t divisor = 1) {
  static std::map<size_t, std::unique_ptr<GeneratedLists>> made;
  auto& lists = made[divisor];
  if (!lists) lists = std::make_unique<GeneratedLists>(divisor);
  return *lists;
}

// Opens the loaded lists to the plain-scan reference below.
class BenchReplacer : public TReplacer {
public:
  const std::vector<std::string>& words() const { return fWordList.lines; }
  const TPipeLookup& completions() const { return fCompletionsHash; }
  void forgetSequences() { fUserWordSeqComplHash.clear(); }
};

BenchReplacer& Loaded() {
  static BenchReplacer* t = [] {
    auto* r = new BenchReplacer;
    Lists().SetPaths(*r);
    r->checkListsLoaded();
    return r;
  }();
  return *t;
}

// What Update decides for a fresh word, with every list lookup a scan.
std::string PlainUpdate(const BenchReplacer& t, const std::string& phrase) {
  const auto& words = t.words();
  if (std::find(words.begin(), words.end(), phrase) != words.end()) return phrase;
  if (const auto completion = t.completions().Find(phrase)) return std::string(*completion);
  for (const auto& w : words)
    if (w.starts_with(phrase) && w != phrase) return w;
  return phrase;
}

std::string IndexedUpdate(BenchReplacer& t, const std::string& phrase) {
  t.Update(phrase);
  return t.text();
}

void BM_LoadLists(benchmark::State& state) {
  const size_t divisor = static_cast<size_t>(state.range(0));
  const GeneratedLists& lists = Lists(divisor);
  bench::MeasureLoads(
      state,
      [&] {
        auto t = std::make_unique<TReplacer>();
        lists.SetPaths(*t);
        return t;
      },
      [](TReplacer& t) { t.LoadLists(); });  // freeing saves the two user files, outside the timing
  state.counters["words"] = static_cast<double>(kWords / divisor);
  state.counters["chords"] = static_cast<double>(kChords / divisor);
  state.counters["seq_pairs"] = static_cast<double>(kSeqPairs / divisor);
}
BENCHMARK(BM_LoadLists)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

template <std::string (*Update)(BenchReplacer&, const std::string&)>
void RunUpdates(benchmark::State& state) {
  BenchReplacer& t = Loaded();
  const auto& prefixes = Lists().prefixes;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Update(t, prefixes[i++ % prefixes.size()]));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

std::string PlainUpdateOf(BenchReplacer& t, const std::string& phrase) { return PlainUpdate(t, phrase); }

void BM_Update_Indexed(benchmark::State& state) { RunUpdates<IndexedUpdate>(state); }
void BM_Update_PlainScan(benchmark::State& state) { RunUpdates<PlainUpdateOf>(state); }
BENCHMARK(BM_Update_Indexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update_PlainScan)->Unit(benchmark::kMicrosecond);

// Both must propose the same words, or the comparison means nothing.
void BM_Update_SameProposals(benchmark::State& state) {
  BenchReplacer& t = Loaded();
  size_t differ = 0;
  for (auto _ : state) {
    differ = 0;
    for (const auto& p : Lists().prefixes) differ += IndexedUpdate(t, p) != PlainUpdate(t, p);
  }
  state.counters["differing"] = static_cast<double>(differ);
  if (differ) state.SkipWithError("indexed and plain proposals differ");
}
BENCHMARK(BM_Update_SameProposals)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the shipped lists, keystroke by keystroke ----

constexpr size_t kKeystrokes = 40000;

// One keystroke inside a word: the two words before it as the engine keeps
// them (with their marks), and the word's letters typed so far.
struct TKeystroke {
  std::string last, beforeLast, prefix;
};

// The first keystrokes of the held-out text, typed word by word.
const std::vector<TKeystroke>& Keystrokes() {
  static const std::vector<TKeystroke> strokes = [] {
    std::vector<TKeystroke> made;
    std::ifstream in(VORN_SOURCE_DIR "/tools/heldout/brown-heldout.txt");
    std::string token, last, beforeLast;
    while (made.size() < kKeystrokes && in >> token) {
      const std::string word = WordCore(token);
      for (size_t n = 1; n <= word.size() && made.size() < kKeystrokes; ++n)
        made.push_back({last, beforeLast, word.substr(0, n)});
      beforeLast = std::exchange(last, token);
    }
    return made;
  }();
  return strokes;
}

// The shipped chorded setting as a user's first start loads it.
class TShippedLists {
public:
  explicit TShippedLists(bool model) {
    fConfig.write("MyChords.lst", std::string(MyChordsHeader) + "\r\n");
    fConfig.write("MyDictionary.txt", "");
    fConfig.write("mySeqCompletions.lst", std::string(MySeqCompletionsHeader) + "\r\n");
    fReplacer.setRootDataDir(VORN_DATA_DIR);
    fReplacer.setConfigPath(fConfig.path());
    fReplacer.setEnableCompletion(true);
    fReplacer.setPredictiveTextEnabled(true);
    fReplacer.setUseContextModel(model);
    fReplacer.checkListsLoaded();
  }
  BenchReplacer& replacer() { return fReplacer; }

private:
  TTempDir fConfig;
  BenchReplacer fReplacer;
};

BenchReplacer& Shipped(bool model) {
  static std::map<bool, std::unique_ptr<TShippedLists>> made;
  auto& lists = made[model];
  if (!lists) lists = std::make_unique<TShippedLists>(model);
  return lists->replacer();
}

// Each keystroke is timed on its own: the mean hides the slow ones a user feels.
double Micros() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  state.counters["mean_us"] = sum / static_cast<double>(micros.size());
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}

void BM_Keystroke_Shipped(benchmark::State& state) {
  const bool model = state.range(0) == 1;
  if (!fs::is_regular_file(VORN_DATA_DIR "/en-US/chorded/contextModel.bin")) {
    state.SkipWithError("no shipped context model at " VORN_DATA_DIR);
    return;
  }
  TReplacer& t = Shipped(model);
  if (!t.hasContextModel()) {
    state.SkipWithError("the shipped lists did not load their model");
    return;
  }
  const auto& strokes = Keystrokes();
  std::vector<double> micros;
  micros.reserve(strokes.size());
  size_t i = 0;
  for (auto _ : state) {
    const TKeystroke& k = strokes[i++ % strokes.size()];
    const double start = Micros();
    t.setWordContext(k.last, k.beforeLast);
    t.Update(k.prefix);
    benchmark::DoNotOptimize(t.text());
    micros.push_back(Micros() - start);
  }
  ReportLatencies(state, micros);
}
// model 0: today's indexed lookup alone (the lists without the model), 1: with the model.
BENCHMARK(BM_Keystroke_Shipped)->ArgName("model")->Arg(0)->Arg(1)->Iterations(kKeystrokes)->Unit(benchmark::kMicrosecond);

// The word's end: the prediction of the next word from the last two.
void BM_WordEnd_Shipped(benchmark::State& state) {
  const bool model = state.range(0) == 1;
  BenchReplacer& t = Shipped(model);
  const auto& strokes = Keystrokes();
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : state) {
    // A word ends where the next keystroke is a word's first letter.
    while (strokes[i % strokes.size()].prefix.size() != 1) ++i;
    const TKeystroke& k = strokes[i++ % strokes.size()];
    t.forgetSequences();  // else the sequences it learns answer in place of the model
    const double start = Micros();
    t.UpdateWordSeq(k.last, k.beforeLast, std::string(), std::string());
    benchmark::DoNotOptimize(t.seqStr());
    micros.push_back(Micros() - start);
  }
  ReportLatencies(state, micros);
}
BENCHMARK(BM_WordEnd_Shipped)->ArgName("model")->Arg(0)->Arg(1)->Iterations(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn
