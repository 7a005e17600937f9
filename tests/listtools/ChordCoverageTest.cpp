#include <gtest/gtest.h>

#include "ChordCoverage.h"
#include "ListsEngine.h"
#include "SmallLists.h"

namespace vorn {
namespace {

TEST(ChordCoverage, ShortestChordOfEachWordOrItsLetters) {
  const TSmallLists lists({{"Chords2spl.lst", {"w+|the", "a+k#+m|ram", "a+#+k#+m|ram", "+jo#d+|and"}},
                           {"Chords2spl-variants.lst", {"d+jo|and"}},
                           {"fullWordList.lst", {"the", "ram", "and"}}});
  TListsReplacer text(lists.dataDir());
  // "The" starts a sentence and takes the chord of "the"; "Ram" in mid-sentence
  // takes the chord of "ram" after a Shift tap; "RAM" is typed; "rd" of "3rd" is no word.
  const TChordCoverage c = MeasureChordCoverage(text.replacer(), WordsOf("The ram and Ram, RAM zoo 3rd."));
  EXPECT_EQ(c.words, 6u);
  EXPECT_EQ(c.chorded, 4u);
  EXPECT_EQ(c.oneStroke, 2u);  // the, and
  EXPECT_EQ(c.strokes, 1u + 2u + 1u + 3u + 3u + 3u);  // the, ram (two strokes), and (its variant), Ram, RAM, zoo
  EXPECT_EQ(c.letters, 6u * 3u);
}

}  // namespace
}  // namespace vorn
