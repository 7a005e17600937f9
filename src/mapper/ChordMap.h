// The mapper's chord list: the keys of data/Chords2spl.lst in the order of
// the file, so that every run proposes its tests in the same order.
#pragma once
#include <string>
#include <vector>

namespace vorn {

using TChordMap = std::vector<std::string>;

// One syllable of a chord split into the tests it yields.
struct TSyllableHalves {
  std::string left;   // keys before the '+', as they are
  std::string right;  // keys after it, blanks trimmed
  bool withSpace = false;
};

// False when the syllable has no '+'. A '*' makes a with-space syllable
// unless it is the first character; every '*' is dropped.
bool SplitMapSyllable(std::string syllable, TSyllableHalves& halves);

// Reads the file with load_pipe_file (keys lower-cased, the first of equal
// keys wins) and orders the keys by the line each first came from.
// EDataErr naming the file and the chord for a syllable without '+' or a
// hand of more than five keys: the test cycle could not go past it.
TChordMap LoadChordMap(const std::string& path);

}  // namespace vorn
