// vorn-chordorders: types every chord of a data folder's chord list through
// the real engine in each natural order (strokes, together, hands, single).
//
//   vorn-chordorders --data DIR [--every N]     the self-check; exit status 1 on a failure
//   vorn-chordorders --data DIR --record        one line per chord and order for the builder:
//       chord TAB word TAB order TAB string TAB ok|no TAB typed by TAB held strings TAB text typed
//   (ok: the order typed the word by its own string; held strings are blank-separated)
//
// --every N types only every N-th chord (a sample; unused variants and
// prefixes are then not looked for).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "ChordCheck.h"
#include "ListsEngine.h"
#include "textmodel/replacer.h"

using namespace vorn;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vorn-chordorders --data DIR [--every N | --record]\n");
  return 2;
}

void Record(const std::vector<TOrderResult>& results) {
  for (const TOrderResult& r : results) {
    std::string held;
    for (const std::string& h : r.typed.held) held += (held.empty() ? "" : " ") + h;
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", r.chord.c_str(), r.word.c_str(), OrderName(r.order),
                r.model.c_str(), r.gaveWord ? "ok" : "no", r.typed.typedBy.c_str(), held.c_str(), r.typed.text.c_str());
  }
}

TPipeHash LoadList(const std::string& path) {
  TPipeHash hash;
  load_pipe_hash(path, hash);
  return hash;
}

int Check(const std::vector<TOrderResult>& results, const std::string& lists, size_t every) {
  const TCheckReport report = CheckChords(results, LoadList(lists + "Chords2spl.lst"), LoadList(lists + "Chords2spl-variants.lst"),
                                          LoadList(lists + "ChordPrefixes.lst"), every == 1);
  for (const std::string& f : report.failures) std::printf("FAILED: %s\n", f.c_str());
  std::printf("%zu orders typed (every %zu. chord), %zu left to other chords, %zu failures\n", report.ordersTyped,
              every, report.ordersOfOthers, report.failures.size());
  return report.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir;
  size_t every = 1;
  bool record = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (a == "--every" && i + 1 < argc) {
      every = static_cast<size_t>(std::strtoul(argv[++i], nullptr, 10));
      if (every == 0) return Usage();
    } else if (a == "--record") {
      record = true;
    } else {
      return Usage();
    }
  }
  if (dataDir.empty() || (record && every != 1)) return Usage();
  try {
    TListsEngine lists(dataDir, kChordTypingOptions);
    const std::vector<TOrderResult> results = SurveyChords(lists, every);
    if (!record) return Check(results, lists.replacer().getDataDir(), every);
    Record(results);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-chordorders: %s\n", e.what());
    return 2;
  }
}
