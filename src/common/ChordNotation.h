// Chord strings: key classes, syllable and chord strings, canonical order,
// the readable form shown in hints.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace vorn {

enum ePhonemeSubchord { PHSC_LEFTCONS, PHSC_LVOWELS, PHSC_RVOWELS, PHSC_RHCONS, PHSC_SPACE, PHSC_OTHER };
constexpr int PHSC_COUNT = 6;

// One syllable: the keys of each class ("*" / "^" marks in SPACE / OTHER).
using TSubChordArray = std::array<std::string, PHSC_COUNT>;
// Finished syllables of a pending chord, oldest first (back() is the top).
using TSyllableStack = std::vector<TSubChordArray>;

ePhonemeSubchord SubChordOf(char16_t ch);

std::string getSylStr(const TSubChordArray& syl);
std::string getSylKeys(const TSubChordArray& syl);
std::string getStackChordStr(bool keepTrailing, const TSyllableStack& stack);
// Raises EMissChord when a key class of the current syllable holds 5+ keys.
std::string getFullChordStr(const TSubChordArray& syl, const TSyllableStack& stack);
// Readable form for hints; shortHints returns the chord string unchanged.
std::string chordToText(const std::string& chord, bool shortHints);

}  // namespace vorn
