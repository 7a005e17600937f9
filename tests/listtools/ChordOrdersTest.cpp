#include <gtest/gtest.h>

#include "ChordOrders.h"

namespace vorn {
namespace {

struct TOrderCase {
  const char* chord;
  const char* word;
  TChordOrder order;
  const char* made;  // the chord string of the groups, "" when the order has none
};

TEST(ChordOrders, EachOrderMakesItsChordString) {
  using enum TChordOrder;
  const TOrderCase cases[] = {
      {"f+o", "of", Strokes, "f+o"},
      {"f+o", "of", Together, ""},            // one syllable already
      {"f+o", "of", Hands, "f+#+o"},          // left hand first
      {"f+o", "of", Single, "+o#f+"},         // one key at a time, as the word spells them
      {"t+hi", "keys", Single, "t+#+h#+i"},   // not spelled by the word: as the chord lists them
      {"t+hi", "keys", Hands, "t+#+hi"},
      {"+*no", "no", Hands, ""},              // one hand only
      {"+*no", "no", Single, "+n#+*o"},       // Space with the syllable's last key
      {"ds+*#+o", "x", Together, "ds+*o"},
      {"ae+m#d+n", "amend", Single, "a+#+m#e+#+n#d+"},
      {"w+#+n", "then", Together, "w+n"},
      {"w+#+n", "then", Hands, ""},           // no syllable holds both hands
      {"w+#+n", "then", Single, ""},          // every syllable is one key
      {"a+k#+kl", "x", Together, ""},         // k twice
      {"f+#r+", "x", Together, ""},           // f and r: one finger
      {"^+op", "x", Strokes, ""},             // Shift marks are not typed here
  };
  for (const TOrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.chord) + " " + OrderName(c.order));
    const auto groups = GroupsInOrder(c.chord, c.word, c.order);
    EXPECT_EQ(groups ? ChordOfGroups(*groups) : std::string(), c.made);
  }
}

TEST(ChordOrders, KeysGoDownInTheWordsOrderWhenItSpellsTheChord) {
  const struct {
    const char* chord;
    const char* word;
    std::vector<TKeyGroup> groups;
  } cases[] = {
      {"f+o", "of", {{"of", false}}},
      {"f+o", "pad", {{"fo", false}}},
      {"ae+m#d+n", "Amend", {{"ame", false}, {"nd", false}}},
      {"+*no", "on", {{"on", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chord) + " " + c.word);
    EXPECT_EQ(GroupsInOrder(c.chord, c.word, TChordOrder::Strokes), c.groups);
  }
}

}  // namespace
}  // namespace vorn
