// vorn-measure: what the built-in lists (or those of --data) do for a text.
//
//   vorn-measure --text FILE [--data DIR]
//
// Prints one figure a line, "name: value":
//   running words      words of the text (letters, and apostrophes between them)
//   chord coverage     the share of them that have a chord
//   one stroke         the share of them whose chord is a single stroke
//   strokes per word   strokes in Chord Mode: the shortest chord's, or the letters of a word without one
//   letters per word   letters a word has, as typed plainly
//   characters         characters of the text (line ends read as blanks)
//   keystrokes         keystrokes of an ideal user in Completion Mode, driving the real engine
//   keystroke savings  (characters - keystrokes) / characters
#include <cstdio>
#include <exception>
#include <string>

#include "ChordCoverage.h"
#include "IdealTypist.h"
#include "RunningText.h"

using namespace vorn;

namespace {

double Share(size_t part, size_t whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }
double Mean(size_t sum, size_t n) { return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  std::string textFile, dataDir = VORN_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--text" && i + 1 < argc) textFile = argv[++i];
    else if (a == "--data" && i + 1 < argc) dataDir = argv[++i];
    else textFile.clear(), i = argc;
  }
  if (textFile.empty()) {
    std::fprintf(stderr, "usage: vorn-measure --text FILE [--data DIR]\n");
    return 2;
  }
  try {
    const std::string text = ReadRunningText(textFile);
    TListsEngine engine(dataDir, kCompletionTypingOptions);
    TListsReplacer planner(dataDir);
    const TChordCoverage chords = MeasureChordCoverage(engine.replacer(), WordsOf(text));
    const TTypingCount typed = TIdealTypist(engine, planner).Type(text);
    std::printf("running words: %zu\n", chords.words);
    std::printf("chord coverage: %.1f%%\n", Share(chords.chorded, chords.words));
    std::printf("one stroke: %.1f%%\n", Share(chords.oneStroke, chords.words));
    std::printf("strokes per word: %.2f\n", Mean(chords.strokes, chords.words));
    std::printf("letters per word: %.2f\n", Mean(chords.letters, chords.words));
    std::printf("characters: %zu\n", typed.characters);
    std::printf("keystrokes: %zu\n", typed.keystrokes);
    const double saved = static_cast<double>(typed.characters) - static_cast<double>(typed.keystrokes);
    std::printf("keystroke savings: %.1f%%\n", typed.characters ? 100.0 * saved / static_cast<double>(typed.characters) : 0.0);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-measure: %s\n", e.what());
    return 2;
  }
}
