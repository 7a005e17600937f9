// The shortest key sequence that makes the text model offer a word: the
// word's first letters, then Shift taps.
#pragma once
#include <optional>
#include <string>

namespace vorn {

class TReplacer;

struct TOptimalKeys {
  size_t letters = 0;  // code points of the word typed
  size_t taps = 0;     // Shift taps after them
  size_t Cost() const { return letters + taps; }
  // As completionsOptShift.lst writes it: the letters and a "^" per tap.
  std::string Sequence(const std::string& word) const;
};

// The cheapest sequence that costs at most maxCost keystrokes (fewer taps
// first among equals), or nothing. Uses the replacer's completion state.
std::optional<TOptimalKeys> FindOptimalKeys(TReplacer& replacer, const std::string& word, size_t maxCost);

}  // namespace vorn
