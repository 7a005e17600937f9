/*
 * Turns a chord string into groups of keys for each typing order, and groups back into a chord
 * string. Syllables splits the chord at '#' and each syllable at '+'. It joins the two sides into
 * one key string, and a '*' that opens the right side marks Space. SpellOrder then rearranges keys
 * to follow the word's spelling where it can. GroupsInOrder applies the chosen order's
 * transformation to these strokes. ChordOfGroups rebuilds a string by sorting each group's keys
 * into sub-chord classes.
 */
#include "ChordOrders.h"

#include <algorithm>

#include "common/ChordNotation.h"
#include "common/VornCommon.h"

namespace vorn {

namespace {

// The left hand's keys are the left consonants and left vowels by sub-chord class; every other key
// counts as right hand.
bool IsLeftHand(char c) {
  const ePhonemeSubchord cls = SubChordOf(static_cast<unsigned char>(c));
  return cls == PHSC_LEFTCONS || cls == PHSC_LVOWELS;
}

std::string Sorted(std::string s) {
  std::sort(s.begin(), s.end());
  return s;
}

// Only ASCII letters are lowered, so the word keeps its byte length, which SpellOrder compares
// with key counts.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The syllables of chord as key groups in written order; nothing for a Shift mark.
std::optional<std::vector<TKeyGroup>> Syllables(const std::string& chord) {
  // For example "ab+*cd#e+f" gives {"abcd", Space} and {"ef", no Space}.
  std::vector<TKeyGroup> out;
  size_t start = 0;
  for (;;) {
    const size_t end = chord.find('#', start);
    const std::string syl = chord.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t plus = syl.find('+');
    // A syllable without '+' makes the whole chord unusable, as does a '^' anywhere in it.
    if (plus == std::string::npos || syl.find('^') != std::string::npos) return std::nullopt;
    TKeyGroup g;
    std::string right = syl.substr(plus + 1);
    // Only a '*' directly after '+' marks Space.
    g.space = !right.empty() && right[0] == '*';
    g.keys = syl.substr(0, plus) + (g.space ? right.substr(1) : right);
    out.push_back(g);
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

// Puts each syllable's keys in the order word spells them, when the
// syllables spell word from its first letter to its last.
void SpellOrder(std::vector<TKeyGroup>& syllables, const std::string& word) {
  // Each syllable takes as many of the word's letters as it has keys, and the slice must hold the
  // same keys in any order. Syllables change only after every slice matched, so a partial match
  // changes nothing. For example, keys "tac" for the word "cat" become "cat".
  const std::string letters = LowerAscii(word);
  std::vector<std::string> spelled;
  size_t pos = 0;
  for (const TKeyGroup& s : syllables) {
    // Checked first so substr never runs past the word.
    if (pos + s.keys.size() > letters.size()) return;
    std::string part = letters.substr(pos, s.keys.size());
    if (Sorted(part) != Sorted(s.keys)) return;
    spelled.push_back(std::move(part));
    pos += s.keys.size();
  }
  // Letters left over mean the syllables do not spell the whole word.
  if (pos != letters.size()) return;
  for (size_t i = 0; i < syllables.size(); ++i) syllables[i].keys = spelled[i];
}

std::optional<std::vector<TKeyGroup>> AllTogether(const std::vector<TKeyGroup>& strokes) {
  // One syllable pressed all at once is the same as Strokes.
  if (strokes.size() < 2) return std::nullopt;
  TKeyGroup all;
  for (const TKeyGroup& s : strokes) {
    all.keys += s.keys;
    all.space = all.space || s.space;
  }
  const std::string sorted = Sorted(all.keys);
  // A key present in two syllables cannot be held down twice at once.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
  if (!is_subchord_typable(all.keys)) return std::nullopt;
  int perClass[PHSC_COUNT] = {};
  for (char c : all.keys)
    if (++perClass[SubChordOf(static_cast<unsigned char>(c))] > 4) return std::nullopt;  // no chord string
  return std::vector<TKeyGroup>{all};
}

std::vector<TKeyGroup> HandByHand(const std::vector<TKeyGroup>& strokes) {
  std::vector<TKeyGroup> out;
  for (const TKeyGroup& s : strokes) {
    TKeyGroup left, right;
    // Each hand's keys keep their relative order from the syllable.
    for (char c : s.keys) (IsLeftHand(c) ? left : right).keys += c;
    // A syllable that uses one hand stays a single group.
    if (left.keys.empty() || right.keys.empty()) {
      out.push_back(s);
      continue;
    }
    right.space = s.space;  // the thumb goes down with the last hand
    out.push_back(left);
    out.push_back(right);
  }
  return out;
}

std::vector<TKeyGroup> OneByOne(const std::vector<TKeyGroup>& strokes) {
  std::vector<TKeyGroup> out;
  for (const TKeyGroup& s : strokes)
    for (size_t i = 0; i < s.keys.size(); ++i) out.push_back({std::string(1, s.keys[i]), s.space && i + 1 == s.keys.size()});
  return out;
}

}  // namespace

const char* OrderName(TChordOrder order) {
  switch (order) {
    case TChordOrder::Strokes: return "strokes";
    case TChordOrder::Together: return "together";
    case TChordOrder::Hands: return "hands";
    case TChordOrder::Single: return "single";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

std::optional<std::vector<TKeyGroup>> GroupsInOrder(const std::string& chord, const std::string& word,
                                                    TChordOrder order) {
  std::optional<std::vector<TKeyGroup>> strokes = Syllables(chord);
  if (!strokes) return std::nullopt;
  // Rearranged before any order is applied, so Strokes returns spelled order too.
  SpellOrder(*strokes, word);
  std::vector<TKeyGroup> groups;
  switch (order) {
    case TChordOrder::Strokes: return strokes;
    case TChordOrder::Together: return AllTogether(*strokes);
    case TChordOrder::Hands: groups = HandByHand(*strokes); break;
    case TChordOrder::Single: groups = OneByOne(*strokes); break;
  }
  // A syllable with keys from one hand under Hands, or one-key syllables under Single, give groups
  // equal to the strokes and therefore nothing.
  if (groups == *strokes) return std::nullopt;
  return groups;
}

std::string ChordOfGroups(const std::vector<TKeyGroup>& groups) {
  std::string chord;
  for (const TKeyGroup& g : groups) {
    TSubChordArray syl;
    // Keys are sorted by class into the array, so the press order within a group does not survive
    // in the string.
    for (char c : g.keys) syl[SubChordOf(static_cast<unsigned char>(c))] += c;
    if (g.space) syl[PHSC_SPACE] += '*';
    // '#' joins syllables, the same separator Syllables splits at.
    if (!chord.empty()) chord += '#';
    chord += getFullChordStr(syl, {});
  }
  return chord;
}

}  // namespace vorn
