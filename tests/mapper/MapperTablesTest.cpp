/*
 * Checks TMapper's static key tables and its in-memory typed and dead sets. chordKeyCode gives
 * space 0, a to z 1 to 26, then . , / ; ' 27 to 31, and raises EAssertion for any other character.
 * chordIndex packs a chord into one number, and ChordKeys lists the 31 chord keys in character
 * order. The instance tests use a fresh TMapper on an empty temp directory.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "mapper/Mapper.h"

using namespace vorn;

TEST(MapperTables, KeyCodes) {
  const std::pair<char, int> cases[] = {{' ', 0},  {'a', 1},  {'k', 11}, {'z', 26}, {'.', 27},
                                        {',', 28}, {'/', 29}, {';', 30}, {'\'', 31}};
  for (const auto& [c, code] : cases) EXPECT_EQ(TMapper::chordKeyCode(c), code) << c;
}

TEST(MapperTables, KeyWithoutCodeIsAnAssertionNamingIt) {
  for (char c : {'#', 'A', '[', '1', '\\'}) {
    try {
      TMapper::chordKeyCode(c);
      ADD_FAILURE() << c;
    } catch (const EAssertion& e) {
      // The assertion's message is just the offending character, and its unit is "Mapper".
      EXPECT_EQ(e.message(), std::string(1, c));
      EXPECT_EQ(e.unit(), "Mapper");
    }
  }
}

TEST(MapperTables, PackedIndex) {
  const std::pair<std::string, uint32_t> cases[] = {
      {"a", 1}, {"ab", 34}, {"'s", 1011}, {",.k", 29547}, {"'''''", (1u << 25) - 1}};
  // Five bits per key code, first key highest. "ab" is 1*32+2 = 34, "'s" is 31*32+19 = 1011, and
  // ",.k" is 28*1024+27*32+11 = 29547. Five codes of 31 fill all 25 bits.
  for (const auto& [chord, index] : cases) EXPECT_EQ(TMapper::chordIndex(chord), index) << chord;
}

TEST(MapperTables, ChordKeysInCharacterOrder) {
  EXPECT_EQ(TMapper::ChordKeys(), "',./;abcdefghijklmnopqrstuvwxyz");
}

TEST(MapperTables, DeadWithoutSpaceAlsoCountsWithSpace) {
  TTempDir dir;
  TMapper m(dir.path());
  m.AddGap(false, "ads");
  m.AddGap(true, "kl");
  EXPECT_TRUE(m.isDeadChord("ads", false));
  EXPECT_TRUE(m.isDeadChord("ads", true));
  EXPECT_TRUE(m.isDeadChord("kl", true));
  EXPECT_FALSE(m.isDeadChord("kl", false));
  // ad is only a prefix of the dead ads, so it is not dead itself.
  EXPECT_FALSE(m.isDeadChord("ad", false));
}

TEST(MapperTables, DeadChordAddedTwiceIsListedOnce) {
  TTempDir dir;
  TMapper m(dir.path());
  m.AddGap(false, "kl");
  m.AddGap(false, "ads");
  m.AddGap(false, "kl");
  EXPECT_EQ(m.Gaps(false), (std::set<std::string>{"ads", "kl"}));
  EXPECT_TRUE(m.Gaps(true).empty());
}

TEST(MapperTables, AddGapRejectsWhatCannotBeAChord) {
  TTempDir dir;
  TMapper m(dir.path());
  // An empty chord, an upper-case letter, a digit and six keys are all rejected.
  for (const std::string chord : {"", "A", "1a", "abcdef"})
    EXPECT_THROW(m.AddGap(false, chord), EAssertion) << chord;
  // '#' opens a held-key group but has no key code.
  EXPECT_THROW(m.AddGap(false, "#a"), EAssertion);
  // A rejected chord leaves nothing behind in the list.
  EXPECT_TRUE(m.Gaps(false).empty());
}

TEST(MapperTables, MarkingTypedSetsOneHalfAndMakesItDirty) {
  TTempDir dir;
  TMapper m(dir.path());
  EXPECT_FALSE(m.Dirty(true));
  m.MarkTyped(true, "ak");
  EXPECT_TRUE(m.IsTyped(true, "ak"));
  EXPECT_FALSE(m.IsTyped(false, "ak"));
  // Marking ak does not mark its prefix a.
  EXPECT_FALSE(m.IsTyped(true, "a"));
  EXPECT_TRUE(m.Dirty(true));
  EXPECT_FALSE(m.Dirty(false));
}
