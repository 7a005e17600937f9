/*
 * Tests the chord-key helpers: which characters are chord keys, each key's finger column and hand,
 * the canonical order of keys in a subchord, splitting and trimming chord strings, and whether
 * pairs, triples, larger groups, subchords and whole chords can be typed. A group needs its pairs
 * to be typable but can still fail on its own, as the triple cases show. Typability of subchords
 * and chords is checked with the same chord-string syntax that split_syllable and trim_char
 * handle.
 */
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "common/VornCommon.h"

using namespace vorn;

TEST(ChordKeys, TheThirtyOneChordKeys) {
  int count = 0;
  // Every char value is tried, including the negative ones a signed char gives for bytes above
  // 127, so exactly 31 of the 256 must be chord keys.
  for (int c = 0; c < 256; ++c) count += is_chord_key(static_cast<char>(c));
  EXPECT_EQ(count, 31);
  for (char c : std::string("',./;abcxyz")) EXPECT_TRUE(is_chord_key(c)) << c;
  for (char c : std::string("A1 -[\\*+#^")) EXPECT_FALSE(is_chord_key(c)) << c;
}

TEST(ChordKeys, FingerColumnsAndHands) {
  // Columns 0 to 4 belong to the left hand and 5 to 9 to the right, so the backslash shares column
  // 0 with a and the apostrophe shares column 5 with p.
  const std::pair<const char*, int> table[] = {{"\\aqz", 0}, {"swx", 1}, {"cde", 2}, {"frv", 3}, {"bgt", 4},
                                               {"'/;p", 5}, {".lo", 6}, {",ik", 7}, {"jmu", 8}, {"hny", 9}};
  for (const auto& [keys, column] : table)
    for (const char* k = keys; *k; ++k) {
      EXPECT_EQ(key_finger(*k), column) << *k;
      EXPECT_EQ(is_left_key(*k), column < 5) << *k;
    }
}

TEST(ChordKeys, FingerOfAnotherCharacterIsAnInternalError) {
  // key_finger throws EAssertion for a character outside the table instead of returning a column.
  for (char c : std::string("A1 *")) EXPECT_THROW(key_finger(c), EAssertion) << c;
}

TEST(CanonicalOrder, SortSubchord) {
  struct Case { std::string keys, sorted; bool ok; };
  // The order is plain character order, so punctuation sorts before letters; when sorting fails
  // the result is empty and the flag false.
  const Case cases[] = {{"", "", true},         {"a", "a", true},       {"sda", "ads", true},
                        {"lk;j", ";jkl", true}, {"zxcv", "cvxz", true}, {"upoi", "iopu", true},
                        {"wqre", "eqrw", true}, {"asdfg", "", false},   {"abcdef", "", false}};
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected value, so the test only passes if the call
    // sets it either way.
    bool ok = !c.ok;
    EXPECT_EQ(sort_subchord(c.keys, ok), c.sorted) << c.keys;
    EXPECT_EQ(ok, c.ok) << c.keys;
  }
}

TEST(CanonicalOrder, SortCharsReportsWhetherAnythingMoved) {
  char a = 'a', b = 'b';
  EXPECT_FALSE(sort_chars(a, b));
  char c = 'c', d = 'a', e = 'b';
  // sort_chars returns true when any value moved, and input already in order returns false.
  EXPECT_TRUE(sort_chars(c, d, e));
  EXPECT_EQ(std::string({c, d, e}), "abc");
  char w = 'd', x = 'c', y = 'b', z = 'a';
  EXPECT_TRUE(sort_chars(w, x, y, z));
  EXPECT_EQ(std::string({w, x, y, z}), "abcd");
  // Apostrophe, comma and semicolon have lower character codes than letters, so they come first.
  char p = 'e', q = ',', r = 'a', s = ';', t = '\'';
  EXPECT_TRUE(sort_chars(p, q, r, s, t));
  EXPECT_EQ(std::string({p, q, r, s, t}), "',;ae");
  char u = '1', v = '2', m = '3', n = '4', o = '5';
  EXPECT_FALSE(sort_chars(u, v, m, n, o));
}

TEST(ChordStrings, SplitAndTrim) {
  // Both outputs start with stale text, which shows they are overwritten rather than appended to.
  std::string first = "stale", rest = "stale";
  // The split is at the first #, which is removed; rest keeps everything after it, later # signs
  // included.
  split_syllable("a+k#+m#+l", first, rest);
  EXPECT_EQ(first, "a+k");
  EXPECT_EQ(rest, "+m#+l");
  // With no # the whole string goes to first and rest is empty.
  split_syllable("a+", first, rest);
  EXPECT_EQ(first, "a+");
  EXPECT_EQ(rest, "");
  // Only leading and trailing copies are removed; the inner # stays.
  EXPECT_EQ(trim_char("##a+#+k##", '#'), "a+#+k");
  EXPECT_EQ(trim_char("###", '#'), "");
  EXPECT_EQ(trim_char("", '#'), "");
}

TEST(Typability, Pairs) {
  struct Case { char a, b; bool typable; };
  const Case cases[] = {
      {'f', 'r', false},   // one column
      {'f', 'g', false},   // both on the left index finger
      {'j', 'h', false},   // both on the right index finger
      {'\'', 'l', false},  // apostrophe with column 6
      {'\'', 'h', false},  // apostrophe with column 9
      {'c', 'f', false},   // listed pair
      {'f', 'c', false},   // in either order
      {'y', ',', false},   {'z', 'w', false}, {'b', 'd', false},
      {'a', 'a', false},   // a key with itself
      {'a', 'A', false},   // not a chord key
      {'a', 'j', true},    {'\'', 'a', true}, {'s', 'l', true}, {',', '.', true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_pair_typable(c.a, c.b), c.typable) << c.a << c.b;
}

TEST(Typability, Triples) {
  EXPECT_FALSE(is_triple_typable('\'', 'a', 'j'));  // every pair is typable, but the apostrophe is not
  EXPECT_TRUE(is_pair_typable('\'', 'a') && is_pair_typable('\'', 'j') && is_pair_typable('a', 'j'));
  EXPECT_FALSE(is_triple_typable(',', '/', 'o'));
  EXPECT_FALSE(is_triple_typable('o', ',', 'n'));
  EXPECT_FALSE(is_triple_typable('p', 'k', ','));
  EXPECT_TRUE(is_triple_typable(',', 'p', 'l'));   // l is not listed with comma and p
  EXPECT_TRUE(is_triple_typable('a', ',', '/'));   // a left key: decided by the pairs
  EXPECT_FALSE(is_triple_typable('a', 's', 'x'));  // s and x share a column
  EXPECT_TRUE(is_triple_typable('a', 'd', 'k'));
}

TEST(Typability, LargerGroupsTestEverySubset) {
  EXPECT_TRUE(is_quad_typable('a', 's', 'k', 'l'));
  EXPECT_FALSE(is_quad_typable('a', 's', 'k', 'i'));  // k and i share a column
  EXPECT_TRUE(is_quint_typable('a', 's', 'd', 'k', 'l'));
  EXPECT_FALSE(is_quint_typable('a', 's', 'd', 'k', ','));
  EXPECT_TRUE(is_sext_typable('a', 's', 'd', 'j', 'k', 'l'));
  EXPECT_FALSE(is_sext_typable('a', 's', 'd', 'j', 'k', 'h'));
}

TEST(Typability, Subchords) {
  struct Case { std::string keys; bool typable; };
  const Case cases[] = {
      {"", true},         {"*^", true},       {"a", true},        {"A", false},
      {"^op", true},      {"fr", false},      {"asdjkl", true},   {"adsgjko", true},
      {"adsg,/j", true},  {"vcahjpk", false}, {"asdfjkl", false}, {"asdfjkl;", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_subchord_typable(c.keys), c.typable) << c.keys;
}

TEST(Typability, Chords) {
  struct Case { std::string chord; bool typable; };
  const Case cases[] = {
      {"", true},       {"^+op", true},      {"a+k#+m", true},  {"af+#+l", true},
      {"fr+", false},   {"a+#fr+", false},   {"s+*#+*y", true}, {"a+k#+m#cf+", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_chord_typable(c.chord), c.typable) << c.chord;
}
