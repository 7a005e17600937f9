// Every chord of the built-in list typed through the real engine in each of
// its natural orders.
#pragma once
#include <string>
#include <vector>

#include "ChordOrders.h"
#include "ChordTypist.h"

namespace vorn {

struct TOrderResult {
  std::string chord, word;  // a line of Chords2spl.lst
  TChordOrder order;
  std::string model;        // the chord string the order's groups make
  TTypedChord typed;
  bool gaveWord = false;    // typed exactly what the word's expansion types, by the model string, nothing left
};

// every: 1 for every chord, n for every n-th line of the list (a sample).
std::vector<TOrderResult> SurveyChords(TListsEngine& lists, size_t every);

}  // namespace vorn
