// How much of a text Chord Mode covers: the share of running words that
// have a chord, and the strokes a word takes against its letters.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "RunningText.h"

namespace vorn {

class TReplacer;

struct TChordCoverage {
  size_t words = 0, chorded = 0;
  size_t oneStroke = 0;  // words whose chord is a single stroke
  size_t strokes = 0;  // syllables of the shortest chord, or the letters of a word without one
  size_t letters = 0;
};

// The chords are those of the loaded lists and their variants. A word matches
// its own chord, or the chord of its form with a small first letter: at the
// start of a sentence the engine gives it the capital, elsewhere a Shift tap
// before the chord does (one stroke more; a word in capitals gets none). A
// word without a chord is typed letter by letter.
TChordCoverage MeasureChordCoverage(TReplacer& replacer, const std::vector<TTextWord>& words);

}  // namespace vorn
