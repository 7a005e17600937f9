/*
 * Tests the chord notation helpers: which subchord class each key belongs to, how a syllable's
 * four class strings become a notation string and a bare key string, how stacked syllables are
 * joined, and how a notation string is turned into readable text. Syl, from the test helper,
 * builds a TSubChordArray from the four class strings plus two flags. The expected strings show
 * where each flag appears: the first adds "*" after the "+", and the second adds "^" before it.
 * Most tests are tables of inputs and expected outputs.
 */
#include <gtest/gtest.h>

#include "common/ChordNotation.h"
#include "common/Errors.h"
#include "Syllable.h"

using namespace vorn;

using vorn::test::Syl;

// Every character of each table string must map to the class paired with it. The failure message
// prints the character code because the space and several of the "other" characters would not show
// clearly.
TEST(ChordNotation, KeyClassesFollowTheTable) {
  const std::pair<const char16_t*, ePhonemeSubchord> table[] = {
      {u"acdefqrstvwxz", PHSC_LEFTCONS}, {u"bg", PHSC_LVOWELS}, {u"hy", PHSC_RVOWELS},
      {u"ijklmnopu',./;", PHSC_RHCONS},  {u" ", PHSC_SPACE},    {u"A1-\\[=\x00e9", PHSC_OTHER}};
  for (const auto& [chars, cls] : table)
    for (const char16_t* c = chars; *c; ++c) EXPECT_EQ(SubChordOf(*c), cls) << static_cast<int>(*c);
}

// Left-hand classes come before "+" and right-hand classes after it. getSylKeys drops the "+", "*"
// and "^" marks and keeps only the keys, so Syl("c", "b", "", "") gives "cb+" and "cb", and a
// flag-only syllable gives "".
TEST(ChordNotation, SyllableStrings) {
  struct Case { TSubChordArray syl; std::string str, keys; };
  const Case cases[] = {
      {Syl("", "", "", ""), "+", ""},
      {Syl("", "", "", "", true), "+*", ""},
      {Syl("", "", "", "", false, true), "^+", ""},
      {Syl("a", "", "", ""), "a+", "a"},
      {Syl("s", "", "", "", true), "s+*", "s"},
      {Syl("", "", "y", "", true), "+*y", "y"},
      {Syl("", "", "h", "k"), "+hk", "hk"},
      {Syl("", "", "", "op", false, true), "^+op", "op"},
      {Syl("c", "b", "", ""), "cb+", "cb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getSylStr(c.syl), c.str);
    EXPECT_EQ(getSylKeys(c.syl), c.keys) << c.str;
  }
}

// Trace: the stack {a, k} gives "a+" and "+k", joined by "#". With true a "#" also follows the
// last syllable, giving "a+#+k#". getFullChordStr always ends the stack with "#" and then adds the
// current syllable, so an empty current syllable leaves a bare trailing "+".
TEST(ChordNotation, StackAndFullChordStrings) {
  const TSyllableStack stack = {Syl("a", "", "", ""), Syl("", "", "", "k")};
  EXPECT_EQ(getStackChordStr(true, stack), "a+#+k#");
  EXPECT_EQ(getStackChordStr(false, stack), "a+#+k");
  EXPECT_EQ(getStackChordStr(false, {}), "");
  EXPECT_EQ(getFullChordStr(Syl("", "", "", "m"), stack), "a+#+k#+m");
  EXPECT_EQ(getFullChordStr(Syl("", "", "", ""), stack), "a+#+k#+");
  // The current syllable is put in canonical order, class by class, without being changed.
  const TSubChordArray pressed = Syl("sda", "", "", "lk;j");
  // "sda" becomes "ads" and "lk;j" becomes ";jkl": keys are sorted within each class, and ';'
  // sorts before the letters.
  EXPECT_EQ(getFullChordStr(pressed, {}), "ads+;jkl");
  // The sorting happens on a copy; the caller's array still holds the keys in the order they were
  // pressed.
  EXPECT_EQ(pressed[PHSC_LEFTCONS], "sda");
}

// Four keys in one class are accepted and five throw EMissChord. This holds for the current
// syllable whether the stack is empty or not.
TEST(ChordNotation, FiveKeysInOneClassIsAMissedChord) {
  EXPECT_THROW(getFullChordStr(Syl("asdfq", "", "", "j"), {}), EMissChord);
  EXPECT_THROW(getFullChordStr(Syl("a", "", "", "jklmn"), {Syl("a", "", "", "")}), EMissChord);
  EXPECT_NO_THROW(getFullChordStr(Syl("asdf", "bg", "hy", "jklm"), {}));
}

// "#+" reads as " THEN ", and keys on both sides of one syllable read as "with". A leading "*"
// reads as "SPACE+", while a trailing "*" reads as "with SPACE". "+p", with nothing on the left,
// and "a+", with nothing on the right, both lose the "+".
TEST(ChordNotation, ReadableForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"a+", "a"},
      {"ads+", "a+d+s"},
      {"af+#+l", "a+f THEN l"},
      {"s+*", "s with SPACE"},
      {"+*y", "SPACE+y"},
      {"^+op", "SHIFT+o+p"},
      {"d+*#b+", "d with SPACE THEN b"},
      {"a+k#+m", "a with k THEN m"},
      {"a+#+k#+m", "a THEN k THEN m"},
      {"g+#+hl", "g THEN h+l"},
      {"+p", "p"},
      {"", ""},
  };
  for (const auto& [chord, text] : cases) EXPECT_EQ(chordToText(chord, false), text) << chord;
}

TEST(ChordNotation, ShortHintsShowTheChordString) {
  // When the second argument is true, chordToText returns the chord string unchanged, marks
  // included.
  for (const char* chord : {"a+", "a+k#+m", "^+op"}) EXPECT_EQ(chordToText(chord, true), chord);
}
