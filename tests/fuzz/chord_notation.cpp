// The chord notation readers on any text: split_syllable gives back the
// parts it split, the readable form never fails, the syllable strings hold
// exactly the keys put in, and only a class of five or more keys is a
// misschord.
#include "FuzzInput.h"
#include "common/ChordNotation.h"
#include "common/Errors.h"
#include "common/VornCommon.h"

using namespace vorn;

namespace {

void CheckSplit(const std::string& chord) {
  std::string first, rest;
  split_syllable(chord, first, rest);
  if (chord.find('#') == std::string::npos)
    FUZZ_CHECK(first == chord && rest.empty(), "split_syllable without '#' changed " + chord);
  else
    FUZZ_CHECK(first + "#" + rest == chord && first.find('#') == std::string::npos,
               "split_syllable lost part of " + chord);
}

// A syllable of the characters of text, each in the class SubChordOf gives it.
TSubChordArray SyllableOf(const std::string& text) {
  TSubChordArray syl;
  for (char c : text) {
    const ePhonemeSubchord cls = SubChordOf(static_cast<unsigned char>(c));
    if (cls == PHSC_SPACE) syl[cls] = "*";
    else if (cls == PHSC_OTHER) syl[cls] = "^";
    else syl[cls] += c;
  }
  return syl;
}

bool Fits(const TSubChordArray& syl) {
  for (int cls = PHSC_LEFTCONS; cls <= PHSC_RHCONS; ++cls)
    if (syl[cls].size() > 4) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string chord(reinterpret_cast<const char*>(data), size);
  CheckSplit(chord);
  FUZZ_CHECK(chordToText(chord, true) == chord, "short hints changed the chord");
  (void)chordToText(chord, false);
  (void)is_chord_typable(chord);

  // The text as syllables separated by '#': all but the last are the stack.
  TSyllableStack stack;
  std::string current;
  std::string rest = chord;
  for (;;) {
    std::string first, remaining;
    split_syllable(rest, first, remaining);
    const TSubChordArray syl = SyllableOf(first);
    const std::string keys = getSylKeys(syl);
    FUZZ_CHECK(keys.size() == syl[PHSC_LEFTCONS].size() + syl[PHSC_LVOWELS].size() + syl[PHSC_RVOWELS].size() +
                                  syl[PHSC_RHCONS].size(),
               "getSylKeys lost keys");
    if (rest.find('#') == std::string::npos) {
      bool missChord = false;
      std::string full;
      try {
        full = getFullChordStr(syl, stack);
      } catch (const EMissChord&) {
        missChord = true;
      }
      FUZZ_CHECK(missChord == !Fits(syl), "getFullChordStr misjudged a misschord");
      if (!missChord) {
        FUZZ_CHECK(full.starts_with(getStackChordStr(true, stack)), "the full chord lost its stack");
        (void)chordToText(full, false);
        (void)is_chord_typable(full);
      }
      break;
    }
    if (Fits(syl)) {
      TSubChordArray sorted = syl;
      for (int cls = PHSC_LEFTCONS; cls <= PHSC_RHCONS; ++cls) {
        bool ok = false;
        sorted[cls] = sort_subchord(syl[cls], ok);
        FUZZ_CHECK(ok && sorted[cls].size() == syl[cls].size(), "sort_subchord lost keys");
      }
      stack.push_back(sorted);
    }
    rest = remaining;
  }
  return 0;
}
