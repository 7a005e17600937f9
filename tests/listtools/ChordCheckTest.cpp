#include <gtest/gtest.h>

#include "ChordCheck.h"
#include "SmallLists.h"
#include "common/ListFiles.h"

namespace vorn {
namespace {

// "a+k#+m" makes "a+km" typed together and "a+#+k#+m" by hands or one key at
// a time; "+jo" makes "+j#+o" one key at a time; "w+" has no other order.
const std::vector<std::string> kChords = {"a+k#+m|ram", "+jo|and", "w+|the"};
const std::vector<std::string> kVariants = {"a+km|ram", "a+#+k#+m|ram", "+j#+o|and"};
const std::vector<std::string> kPrefixes = {"a+k|", "a+|", "a+#+k|", "+j|"};

TPipeHash Hash(const std::vector<std::string>& lines) {
  TPipeHash h;
  for (const std::string& l : lines) h[l.substr(0, l.find('|'))] = l.substr(l.find('|') + 1);
  return h;
}

std::vector<std::string> Failures(const std::vector<std::string>& variants, const std::vector<std::string>& prefixes,
                                  size_t every = 1) {
  const TSmallLists lists({{"Chords2spl.lst", kChords}, {"Chords2spl-variants.lst", variants},
                           {"ChordPrefixes.lst", prefixes}, {"fullWordList.lst", {"the", "and", "ram"}}});
  TListsEngine engine(lists.dataDir(), kChordTypingOptions);
  return CheckChords(SurveyChords(engine, every), Hash(kChords), Hash(variants), Hash(prefixes), every == 1).failures;
}

TEST(ChordCheck, EveryOrderGivesItsWordByItsOwnString) {
  const TSmallLists lists({{"Chords2spl.lst", kChords}, {"Chords2spl-variants.lst", kVariants},
                           {"ChordPrefixes.lst", kPrefixes}, {"fullWordList.lst", {"the", "and", "ram"}}});
  TListsEngine engine(lists.dataDir(), kChordTypingOptions);
  const std::vector<TOrderResult> results = SurveyChords(engine, 1);
  std::vector<std::string> made;
  for (const TOrderResult& r : results) {
    SCOPED_TRACE(r.chord + " " + OrderName(r.order));
    EXPECT_TRUE(r.gaveWord);
    EXPECT_EQ(r.typed.text, r.word + " ");
    EXPECT_EQ(r.typed.typedBy, r.model);
    made.push_back(r.model);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"a+k#+m", "a+km", "a+#+k#+m", "a+#+k#+m", "+jo", "+j#+o", "w+"}));
  // The strings held on the way, in order.
  EXPECT_EQ(results[3].typed.held, (std::vector<std::string>{"a+", "a+#+k"}));
}

TEST(ChordCheck, ReportsWhatBreaksTheDictionary) {
  const struct {
    std::vector<std::string> variants, prefixes;
    std::vector<std::string> failures;  // a part of each failure, in order
  } cases[] = {
      {kVariants, kPrefixes, {}},
      {kVariants, {"a+k|", "a+|", "a+#+k|"}, {"single +jo (and) as +j#+o: typed \"j"}},
      {kVariants, {"a+k|", "a+|", "a+#+k|", "+j|", "q+|"}, {"prefix never held: q+"}},
      {{"a+km|ram", "a+#+k#+m|ram", "+j#+o|and", "z+|ram"}, kPrefixes, {"variant never typed: z+|ram"}},
      // "+jo" one key at a time now makes another word's string: that order is left to
      // "the", so nothing holds "+j" for a word of its own.
      {{"a+km|ram", "a+#+k#+m|ram", "+j#+o|the"}, kPrefixes, {"prefix never held: +j", "variant never typed: +j#+o|the"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.variants) + testing::PrintToString(c.prefixes));
    const std::vector<std::string> got = Failures(c.variants, c.prefixes);
    ASSERT_EQ(got.size(), c.failures.size()) << testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NE(got[i].find(c.failures[i]), std::string::npos) << got[i];
  }
}

TEST(ChordCheck, ASampleLooksOnlyAtWhatItTyped) {
  // Every second chord: "a+k#+m" and "w+"; the unused prefix goes unnoticed, the missing one not.
  EXPECT_TRUE(Failures(kVariants, {"a+k|", "a+|", "a+#+k|", "+j|", "q+|"}, 2).empty());
  EXPECT_EQ(Failures(kVariants, {"a+|", "a+#+k|", "+j|"}, 2).size(), 1u);
}

}  // namespace
}  // namespace vorn
