/*
 * Tests chord map loading. LoadChordMap reads a list file into chord strings. SplitMapSyllable
 * cuts one syllable at '+' into left-hand keys, right-hand keys and a Space flag. Chords the cycle
 * cannot pass raise EDataErr naming both the chord and the file path.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "mapper/ChordMap.h"

using namespace vorn;

TEST(ChordMap, KeysComeInFileOrderLowerCasedFirstOneWinning) {
  const TChordMap map = LoadChordMap(std::string(VORN_FIXTURES) + "mapper/Chords2spl.lst");
  EXPECT_EQ(map, (TChordMap{"ak+", "s+*", "a+k#+m", "fr+", "*+l"}));
}

TEST(ChordMap, SyllableSplitsIntoHands) {
  struct Case {
    std::string syllable;
    std::string left, right;
    bool withSpace;
  };
  // A star after '+' sets withSpace and is dropped, while a star before '+' is dropped without
  // setting it. Blanks are cut from the right half ("ak+ ; " gives ";") but kept in the left ("a
  // +k" gives "a ").
  const Case cases[] = {
      {"a+k", "a", "k", false},   {"s+*", "s", "", true},       {"*+l", "", "l", false},
      {"*+*l", "", "l", true},    {"ak+ ; ", "ak", ";", false}, {"a +k", "a ", "k", false},
      {"^+op", "^", "op", false}, {"+", "", "", false},
  };
  for (const Case& c : cases) {
    TSyllableHalves h;
    ASSERT_TRUE(SplitMapSyllable(c.syllable, h)) << c.syllable;
    EXPECT_EQ(h.left, c.left) << c.syllable;
    EXPECT_EQ(h.right, c.right) << c.syllable;
    EXPECT_EQ(h.withSpace, c.withSpace) << c.syllable;
  }
  TSyllableHalves h;
  // A syllable without '+' cannot be split, so the call returns false.
  EXPECT_FALSE(SplitMapSyllable("ak*", h));
}

TEST(ChordMap, ChordTheCycleCannotPassIsADataError) {
  // Syllables are separated by '#'. Each needs a '+', and no hand may hold more than five keys:
  // ";jklmn" is six right-hand keys.
  const std::pair<std::string, std::string> cases[] = {
      {"ak+|x\r\na+#kl|y\r\n", "\"a+#kl\" has a syllable without '+'"},
      {"abcdef+|x\r\n", "\"abcdef+\" has more than five keys in one hand"},
      {"a+#+;jklmn|x\r\n", "more than five keys"},
  };
  for (const auto& [text, message] : cases) {
    TTempDir dir;
    const std::string path = dir.write("Chords2spl.lst", text);
    try {
      LoadChordMap(path);
      ADD_FAILURE() << text;
    } catch (const EDataErr& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST(ChordMap, MissingFileIsReported) {
  TTempDir dir;
  // Loading a file that was never written throws.
  EXPECT_ANY_THROW(LoadChordMap(dir.file("Chords2spl.lst")));
}
