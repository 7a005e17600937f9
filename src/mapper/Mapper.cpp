/*
 * Holds the key codes and the packed chord index that the mapper's flag tables rest on, plus the
 * accessors that read and set those flags. A chord of one to five keys becomes a base-32 number
 * with one five-bit digit per key. The same index serves both the typed and the dead table of each
 * half.
 */
#include "mapper/Mapper.h"


#include "common/Errors.h"

namespace vorn {

namespace {

const char* const Unit = "Mapper";

}  // namespace

bool TMapper::IsHeldKey(char c) {
  return c == ' ' || c == '#' || c == '[' || c == '\\' || c == ']' || is_chord_key(c);
}

TMapper::TMapper(const std::string& configDir) : fPath(configDir + FileName) { LoadMapper(); }


const std::string& TMapper::ChordKeys() {
  // Built on first use by testing every byte value, which is why the keys come in ascending
  // character code.
  static const std::string keys = [] {
    std::string k;
    for (int c = 0; c < 256; ++c)
      if (is_chord_key(static_cast<char>(c))) k += static_cast<char>(c);
    return k;
  }();
  return keys;
}

int TMapper::chordKeyCode(char c) {
  switch (c) {
    case ' ': return 0;
    case '.': return 27;
    case ',': return 28;
    case '/': return 29;
    case ';': return 30;
    case '\'': return 31;
    default:
      // Letters take codes 1 to 26, so 'a' is 1 and 'z' is 26; codes 27 to 31 are the five
      // punctuation keys.
      if (c >= 'a' && c <= 'z') return c - 'a' + 1;
      AssertFail(std::string(1, c), Unit);
  }
}

uint32_t TMapper::chordIndex(const std::string& chord) {
  VORN_ASSERT(!chord.empty() && chord.size() <= 5, Unit);
  uint32_t index = 0;
  // Example: "ab" gives 1*32+2 = 34. Five keys of code 31 give 32^5-1, the last index a
  // TChordFlags table holds.
  for (char c : chord) index = index * 32 + static_cast<uint32_t>(chordKeyCode(c));
  return index;
}

bool TMapper::isDeadChord(const std::string& chord, bool withSpace) const {
  const uint32_t index = chordIndex(chord);
  // A chord dead without space also counts as dead in the with-space half, but not the other way
  // round.
  return fDeadChords[false].test(index) || (withSpace && fDeadChords[true].test(index));
}

void TMapper::AddGap(bool withSpace, const std::string& chord) {
  VORN_ASSERT(!chord.empty() && IsHeldKey(chord[0]), Unit);
  VORN_ASSERT(chord.size() <= 5, Unit);
  fDeadChords[withSpace].set(chordIndex(chord), true);
  // The flag gives fast lookups, while the set keeps the text for saving and listing.
  fGaps[withSpace].insert(chord);
}

bool TMapper::IsTyped(bool withSpace, const std::string& chord) const {
  return fTypedChords[withSpace].test(chordIndex(chord));
}

void TMapper::MarkTyped(bool withSpace, const std::string& chord) {
  fTypedChords[withSpace].set(chordIndex(chord), true);
  fDirty[withSpace] = true;
}

}  // namespace vorn
