// Types key groups into the real engine in Chord Mode, each time from a fresh
// state, and reports what it made of them.
#pragma once
#include <string>
#include <vector>

#include "ChordOrders.h"
#include "ListsEngine.h"

namespace vorn {

// The settings to type chords under (options.ini): Chord Mode as the
// scenarios run it, no prediction, so that Space types a blank.
extern const char* const kChordTypingOptions;

struct TTypedChord {
  std::vector<std::string> held;  // strings evaluated before the one that typed, in order
  std::string typedBy;            // the chord string whose expansion was typed, "" for none
  std::string text;               // what the application received
  bool clean = false;             // nothing was left pending
};

class TChordTypist {
public:
  // Turns on the debug log lines it reads (categories 9 and 15).
  explicit TChordTypist(TListsEngine& lists);
  // Presses and releases the groups in turn; taps Space when nothing was typed by then.
  TTypedChord Type(const std::vector<TKeyGroup>& groups);
  // What the engine types for an expansion from the same fresh state.
  std::string ExpansionText(const std::string& expansion);

private:
  void Fresh();
  void Key(char16_t ch, bool down);

  TListsEngine& fLists;
};

}  // namespace vorn
