// Chord keys, finger columns, canonical order and the typability tests.
#include "common/VornCommon.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/Errors.h"

namespace vorn {

namespace {

constexpr const char* kUnit = "VornCommon";

// The comparison is on unsigned bytes, so the order does not depend on whether char is signed.
bool Less(char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); }

bool IsIndexColumn(int f, int a, int b) { return f == a || f == b; }

// Unordered key pairs that the hand cannot press together.
bool IsAwkwardPair(char a, char b) {
  // The pairs are checked in both orders, so each pair is listed once.
  static constexpr std::array<std::array<char, 2>, 12> kPairs = {{
      {'b', 'w'}, {'b', 'e'}, {'b', 'd'}, {'y', ','}, {'c', 'f'}, {'x', 'd'},
      {'x', 'q'}, {'x', 'e'}, {'x', 'r'}, {'c', 'r'}, {'c', 'w'}, {'z', 'w'}}};
  for (const auto& p : kPairs)
    if ((p[0] == a && p[1] == b) || (p[0] == b && p[1] == a)) return true;
  return false;
}

// Right-hand triples that cannot be pressed together: two fixed keys and a third.
bool IsAwkwardRightTriple(char k1, char k2, char k3) {
  // A triple is awkward when both a and b are among the keys and any character of thirds is as
  // well. For example, ',' 'o' 'u' matches the second row.
  struct TRow { char a, b; const char* thirds; };
  static constexpr std::array<TRow, 3> kRows = {{{',', '/', "ohu"}, {',', 'o', "yuihkln./"}, {',', 'p', "yuihk;n/"}}};
  const std::array<char, 3> keys = {k1, k2, k3};
  auto has = [&](char c) { return std::find(keys.begin(), keys.end(), c) != keys.end(); };
  for (const auto& row : kRows) {
    if (!has(row.a) || !has(row.b)) continue;
    for (const char* t = row.thirds; *t; ++t)
      if (has(*t)) return true;
  }
  return false;
}

// Returns s with every character that appears in drop removed.
std::string Without(const std::string& s, const char* drop) {
  std::string out;
  for (char c : s)
    if (!std::strchr(drop, c)) out += c;
  return out;
}

}  // namespace

bool is_chord_key(char c) {
  return (c >= 'a' && c <= 'z') || c == '\'' || c == ',' || c == '.' || c == '/' || c == ';';
}

// Columns 0..4 serve the left hand and 5..9 the right. '\' has a column even though is_chord_key
// rejects it. Any other character ends in AssertFail.
int key_finger(char c) {
  switch (c) {
    case '\\': case 'a': case 'q': case 'z': return 0;
    case 's': case 'w': case 'x': return 1;
    case 'c': case 'd': case 'e': return 2;
    case 'f': case 'r': case 'v': return 3;
    case 'b': case 'g': case 't': return 4;
    case '\'': case '/': case ';': case 'p': return 5;
    case '.': case 'l': case 'o': return 6;
    case ',': case 'i': case 'k': return 7;
    case 'j': case 'm': case 'u': return 8;
    case 'h': case 'n': case 'y': return 9;
    default:
      AssertFail("key_finger: no finger for character #" + std::to_string(static_cast<unsigned char>(c)), kUnit);
  }
}

bool is_left_key(char c) { return key_finger(c) < 5; }

// Equal characters are not swapped, so the result is true only for a real swap.
bool sort_chars(char& a, char& b) {
  if (!Less(b, a)) return false;
  std::swap(a, b);
  return true;
}

// Sorts the first two, then inserts the third one step back. For ('c','b','a'): the first call
// gives b,c,a; the swap gives b,a,c; the second call gives a,b,c.
bool sort_chars(char& a, char& b, char& c) {
  bool moved = sort_chars(a, b);
  if (Less(c, b)) {
    std::swap(b, c);
    sort_chars(a, b);
    moved = true;
  }
  return moved;
}

// The four- and five-key forms extend the three-key insertion by one more key each.
bool sort_chars(char& a, char& b, char& c, char& d) {
  bool moved = sort_chars(a, b, c);
  if (Less(d, c)) {
    std::swap(c, d);
    sort_chars(a, b, c);
    moved = true;
  }
  return moved;
}

bool sort_chars(char& a, char& b, char& c, char& d, char& e) {
  bool moved = sort_chars(a, b, c, d);
  if (Less(e, d)) {
    std::swap(d, e);
    sort_chars(a, b, c, d);
    moved = true;
  }
  return moved;
}

std::string sort_subchord(const std::string& keys, bool& ok) {
  const size_t n = keys.size();
  // ok is true for up to 4 keys, including zero keys, which also returns "". For 5 or more keys ok
  // is false and the result is empty.
  ok = n <= 4;
  std::string s = keys;
  switch (n) {
    case 1: return s;
    case 2: sort_chars(s[0], s[1]); return s;
    case 3: sort_chars(s[0], s[1], s[2]); return s;
    case 4: sort_chars(s[0], s[1], s[2], s[3]); return s;
    default: return std::string();
  }
}

void split_syllable(const std::string& chord, std::string& first, std::string& rest) {
  // Only the first '#' splits the chord, so rest may still hold further syllables.
  const auto hash = chord.find('#');
  if (hash == std::string::npos) {
    first = chord;
    rest.clear();
  } else {
    first = chord.substr(0, hash);
    rest = chord.substr(hash + 1);
  }
}

std::string trim_char(const std::string& text, char c) {
  const auto b = text.find_first_not_of(c);
  // A text made only of c becomes empty.
  if (b == std::string::npos) return std::string();
  const auto e = text.find_last_not_of(c);
  return text.substr(b, e - b + 1);
}

bool is_pair_typable(char k1, char k2) {
  if (k1 == k2) return false;
  if (!is_chord_key(k1) || !is_chord_key(k2)) return false;
  if (Less(k2, k1)) std::swap(k1, k2);
  // Two keys in the same finger column can never be typed as a pair.
  const int f1 = key_finger(k1), f2 = key_finger(k2);
  bool typable = f1 != f2;
  // Both on one index finger (its home and its stretch column).
  if ((IsIndexColumn(f1, 3, 4) && IsIndexColumn(f2, 3, 4)) || (IsIndexColumn(f1, 8, 9) && IsIndexColumn(f2, 8, 9)))
    typable = false;
  if (typable && (k1 == '\'' || k2 == '\'')) {
    const int other = k1 == '\'' ? f2 : f1;
    // The apostrophe cannot be paired with a key in column 6 or 9.
    typable = other != 6 && other != 9;
  }
  if (typable && IsAwkwardPair(k1, k2)) typable = false;
  return typable;
}

bool is_triple_typable(char k1, char k2, char k3) {
  for (char k : {k1, k2, k3})
    if (!is_chord_key(k) || k == '\'') return false;
  const bool typable = is_pair_typable(k1, k2) && is_pair_typable(k1, k3) && is_pair_typable(k2, k3);
  // The awkward-triple list applies only when all three keys belong to the right hand.
  if (typable && !is_left_key(k1) && !is_left_key(k2) && !is_left_key(k3))
    return !IsAwkwardRightTriple(k1, k2, k3);
  return typable;
}

bool is_quad_typable(char k1, char k2, char k3, char k4) {
  // A set of four is typable only if each of its four triples is typable; the five- and six-key
  // tests extend this to every subset one key smaller.
  return is_triple_typable(k1, k2, k3) && is_triple_typable(k1, k2, k4) && is_triple_typable(k1, k3, k4) &&
         is_triple_typable(k2, k3, k4);
}

bool is_quint_typable(char k1, char k2, char k3, char k4, char k5) {
  return is_quad_typable(k1, k2, k3, k4) && is_quad_typable(k1, k2, k3, k5) && is_quad_typable(k1, k2, k4, k5) &&
         is_quad_typable(k1, k3, k4, k5) && is_quad_typable(k2, k3, k4, k5);
}

bool is_sext_typable(char k1, char k2, char k3, char k4, char k5, char k6) {
  return is_quint_typable(k1, k2, k3, k4, k5) && is_quint_typable(k1, k2, k3, k4, k6) &&
         is_quint_typable(k1, k2, k3, k5, k6) && is_quint_typable(k1, k2, k4, k5, k6) &&
         is_quint_typable(k1, k3, k4, k5, k6) && is_quint_typable(k2, k3, k4, k5, k6);
}

bool is_subchord_typable(const std::string& keys) {
  // Before counting, '*' and '^' are removed from the key string.
  const std::string k = Without(keys, "*^");
  switch (k.size()) {
    case 0: return true;
    case 1: return is_chord_key(k[0]);
    case 2: return is_pair_typable(k[0], k[1]);
    case 3: return is_triple_typable(k[0], k[1], k[2]);
    case 4: return is_quad_typable(k[0], k[1], k[2], k[3]);
    case 5: return is_quint_typable(k[0], k[1], k[2], k[3], k[4]);
    case 6: return is_sext_typable(k[0], k[1], k[2], k[3], k[4], k[5]);
    // Seven keys are accepted only as these exact strings, character order included.
    case 7: return k == "adsgjko" || k == "adsg,/j";
    default: return false;
  }
}

bool is_chord_typable(const std::string& chord) {
  // Every '+' and '*' is removed first. Each '#'-separated syllable must then be typable, and an
  // empty syllable counts as typable.
  std::string rest = Without(chord, "+*");
  std::string first;
  for (;;) {
    std::string remaining;
    split_syllable(rest, first, remaining);
    if (!is_subchord_typable(first)) return false;
    if (remaining.empty()) return true;
    rest = std::move(remaining);
  }
}

}  // namespace vorn
