// vorn-measure: what the built-in lists (or those of --data) do for a text.
//
//   vorn-measure --text FILE [--data DIR] [--threshold P]
//
// Prints one figure a line, "name: value":
//   running words      words of the text (letters, and apostrophes between them; none touching a digit)
//   chord coverage     the share of them that have a chord
//   one stroke         the share of them whose chord is a single stroke
//   strokes per word   strokes in Chord Mode: the shortest chord's (and a Shift tap for a capital
//                      the engine does not give), or the letters of a word without one
//   letters per word   letters a word has, as typed plainly
//   characters         characters of the text (line ends read as blanks)
//   keystrokes         keystrokes of an ideal user in Completion Mode, driving the real engine
//   keystroke savings  (characters - keystrokes) / characters
//   first offer right  of the words something was offered for, the share whose first offer was the word
// then keystrokes, keystroke savings and first offer right again with the
// context model switched off (the lists alone; the same figures without a model
// file). The model learns nothing from the text; --threshold sets the
// probability a prediction needs in place of the model file's.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "ChordCoverage.h"
#include "IdealTypist.h"
#include "RunningText.h"
#include "common/ConsoleProgram.h"
#include "textmodel/replacer.h"

using namespace vorn;

namespace {

double Share(size_t part, size_t whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }
double Mean(size_t sum, size_t n) { return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0; }

TTypingCount TypeWith(const std::string& dataDir, const std::string& text, bool model, double threshold) {
  TListsEngine engine(dataDir, kCompletionTypingOptions);
  TListsReplacer planner(dataDir);
  for (TReplacer* r : {&engine.replacer(), &planner.replacer()}) {
    r->setUseContextModel(model);
    r->setLearnContext(false);
    if (threshold >= 0) r->setPredictionThreshold(threshold);
  }
  return TIdealTypist(engine, planner).Type(text);
}

void PrintTyping(const TTypingCount& typed, const char* suffix) {
  std::printf("keystrokes%s: %zu\n", suffix, typed.keystrokes);
  const double saved = static_cast<double>(typed.characters) - static_cast<double>(typed.keystrokes);
  std::printf("keystroke savings%s: %.1f%%\n", suffix, typed.characters ? 100.0 * saved / static_cast<double>(typed.characters) : 0.0);
  std::printf("first offer right%s: %.1f%%\n", suffix, Share(typed.firstOfferRight, typed.offeredWords));
}

}  // namespace

int main(int argc, char** argv) {
  std::string textFile, dataDir = VORN_DATA_DIR;
  double threshold = -1;
  const std::vector<std::string> args = StartConsoleProgram(argc, argv);
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--text" && i + 1 < args.size()) textFile = args[++i];
    else if (a == "--data" && i + 1 < args.size()) dataDir = args[++i];
    else if (a == "--threshold" && i + 1 < args.size()) threshold = std::atof(args[++i].c_str());
    else textFile.clear(), i = args.size();
  }
  if (textFile.empty()) {
    std::fprintf(stderr, "usage: vorn-measure --text FILE [--data DIR] [--threshold P]\n");
    return 2;
  }
  try {
    const std::string text = ReadRunningText(textFile);
    TTypingCount typed, plain;
    TChordCoverage chords;
    {
      TListsEngine engine(dataDir, kCompletionTypingOptions);
      chords = MeasureChordCoverage(engine.replacer(), WordsOf(text));
    }
    typed = TypeWith(dataDir, text, true, threshold);
    plain = TypeWith(dataDir, text, false, threshold);
    std::printf("running words: %zu\n", chords.words);
    std::printf("chord coverage: %.1f%%\n", Share(chords.chorded, chords.words));
    std::printf("one stroke: %.1f%%\n", Share(chords.oneStroke, chords.words));
    std::printf("strokes per word: %.2f\n", Mean(chords.strokes, chords.words));
    std::printf("letters per word: %.2f\n", Mean(chords.letters, chords.words));
    std::printf("characters: %zu\n", typed.characters);
    PrintTyping(typed, "");
    PrintTyping(plain, " without the model");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-measure: %s\n", e.what());
    return 2;
  }
}
