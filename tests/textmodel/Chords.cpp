// The chord dictionary: lookups and their hints, prefixes, user chords and
// the search for a chord that would have typed a word.
#include <algorithm>

#include "ReplacerTest.h"
#include "Syllable.h"
#include "common/Errors.h"

namespace vorn::test {
namespace {

// One lookup: the syllables already finished (stack), the current one, and what getChord should
// leave: whether it was found, the expansion, the hint text and its mode.
struct LookupCase {
  const char* what;
  TSyllableStack stack;
  TSubChordArray current;
  bool found;
  const char* expansion;
  const char* hint;
  eTextMode mode;
};

class ChordLookup : public ReplacerTest {};

TEST_F(ChordLookup, FindsChordsAndLeavesTheirHint) {
  // Long hints join syllables with "THEN", key classes within a syllable with "with", and write
  // Space as "SPACE". Capitalised punctuation tokens get a caption in braces, as does the
  // lower-case comma, but the lower-case semicolon stays raw. The completion token gives
  // "Completion Mode" as a warning. A chord mapped to nothing counts as found, yet leaves the same
  // empty text and TM_INCOMPLETE as an unknown chord.
  const LookupCase cases[] = {
      {"built-in chord", {}, Syl("a"), true, "the", "the [a]", TM_REPLACE},
      {"three syllables", {Syl("a"), Syl("", "", "", "k")}, Syl("", "", "", "m"), true, "maximum",
       "maximum [a THEN k THEN m]", TM_REPLACE},
      {"two syllables", {Syl("a", "", "", "k")}, Syl("", "", "", "m"), true, "make", "make [a with k THEN m]",
       TM_REPLACE},
      {"with Space", {}, Syl("s", "", "", "", true), true, "so", "so [s with SPACE]", TM_REPLACE},
      {"variant only", {}, Syl("r"), true, "be", "be [r]", TM_REPLACE},
      {"main chord wins over variant", {}, Syl("a"), true, "the", "the [a]", TM_REPLACE},
      {"comma token", {}, Syl("", "", "", "p"), true, "%COMMA%", "{Comma} [p]", TM_REPLACE},
      {"comma token in lower case", {}, Syl("", "", "", "o"), true, "%comma%", "{Comma} [o]", TM_REPLACE},
      {"semicolon token in lower case", {}, Syl("", "", "", "l"), true, "%semicolon%", "%semicolon% [l]",
       TM_REPLACE},
      {"semicolon token", {}, Syl("", "", "", ";"), true, "%SEMICOLON%", "{Semicolon} [;]", TM_REPLACE},
      {"full stop token", {}, Syl("", "", "", "."), true, "%FULLSTOP%", "{Period} [.]", TM_REPLACE},
      {"apostrophe token", {}, Syl("", "", "", "'"), true, "%APOSTROPHE%", "{Apostrophe} [']", TM_REPLACE},
      {"slash token", {}, Syl("", "", "", "/"), true, "%SLASH%", "{Slash} [/]", TM_REPLACE},
      {"built-in completion chord", {}, Syl("adfs"), true, "%COMPLETION%", "Completion Mode", TM_WARN},
      {"completion token from the file", {}, Syl("e"), true, "%COMPLETION%", "Completion Mode", TM_WARN},
      {"chord mapped to nothing", {}, Syl("d"), true, "", "", TM_INCOMPLETE},
      {"unknown chord", {}, Syl("z"), false, "", "", TM_INCOMPLETE},
      {"user chord", {}, Syl("b", "", "y"), true, "by the way", "by the way [b with y]", TM_REPLACE},
  };
  auto& t = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Text and expansion are made "stale" before each lookup, so the checks prove getChord
    // overwrites both, even on a miss.
    t.setText("stale");
    std::string expansion = "stale";
    EXPECT_EQ(t.getChord(c.current, c.stack, expansion), c.found);
    EXPECT_EQ(expansion, c.expansion);
    EXPECT_EQ(t.text(), c.hint);
    EXPECT_EQ(t.textMode(), c.mode);
    // Every lookup sets RT_CHORD, whether or not it finds anything.
    EXPECT_EQ(t.replaceType(), RT_CHORD);
  }
}

TEST_F(ChordLookup, ExpansionTakesTheCaseOfTheText) {
  struct {
    bool next, caps;
    const char* expansion;
  } cases[] = {{false, false, "the"}, {true, false, "The"}, {false, true, "THE"}, {true, true, "THE"}};
  auto& t = Make();
  for (const auto& c : cases) {
    t.setNextUpperCase(c.next);
    t.setIsCapsOn(c.caps);
    std::string expansion;
    // Caps Lock upper-cases the whole expansion whatever the next-upper flag says; the flag alone
    // capitalises only the first letter. The hint shows the cased expansion.
    ASSERT_TRUE(t.getChord(Syl("a"), {}, expansion));
    EXPECT_EQ(expansion, c.expansion);
    EXPECT_EQ(t.text(), std::string(c.expansion) + " [a]");
  }
}

TEST_F(ChordLookup, ShortHintsShowTheChordString) {
  auto& t = Make();
  t.setShortHints(true);
  std::string expansion;
  ASSERT_TRUE(t.getChord(Syl("", "", "", "m"), {Syl("a", "", "", "k")}, expansion));
  // Short hints write each syllable with a '+' between its halves and join syllables with '#'.
  EXPECT_EQ(t.text(), "make [a+k#+m]");
}

TEST_F(ChordLookup, TooManyKeysInOneClassIsAMissedChordAndKeepsTheHint) {
  auto& t = Make();
  t.SetMissedChord("before");
  std::string expansion = "x";
  // Five keys in one class are too many. getChord and getIsPrefix both throw EMissChord and leave
  // the earlier missed-chord hint and TM_TYPO as they were.
  EXPECT_THROW(t.getChord(Syl("acdef"), {}, expansion), EMissChord);
  EXPECT_THROW(t.getIsPrefix(Syl("acdef"), {}, expansion), EMissChord);
  EXPECT_EQ(t.text(), "before");
  EXPECT_EQ(t.textMode(), TM_TYPO);
}

TEST_F(ChordLookup, PreviousChordIsTheStackAloneAndIsLogged) {
  auto& t = Make();
  std::string expansion;
  // getPrevChord looks up the stack alone, with no current syllable, and logs the chord string it
  // tried. On a miss it returns false and clears the expansion.
  ASSERT_TRUE(t.getPrevChord({Syl("a", "", "", "k"), Syl("", "", "", "m")}, expansion));
  EXPECT_EQ(expansion, "make");
  EXPECT_TRUE(Has(Log(), "getPrevChord: \"a+k#+m\""));
  EXPECT_FALSE(t.getPrevChord({Syl("z")}, expansion));
  EXPECT_EQ(expansion, "");
}

// A prefix found with a text gives that text followed by "..."; a prefix found without one gives
// an empty expansion. The hint always ends with "-" and the bracketed long form, even when no
// prefix exists.
TEST_F(ChordLookup, PrefixHintsKeepTheReplaceType) {
  struct {
    const char* what;
    TSyllableStack stack;
    TSubChordArray current;
    bool found;
    const char* expansion;
    const char* hint;
    const char* logged;
  } cases[] = {
      {"prefix with a text", {}, Syl("a"), true, "the...", "the...- [a]", "getIsPrefix: \"a+\""},
      {"prefix without a text", {}, Syl("a", "", "", "k"), true, "", "- [a with k]", "getIsPrefix: \"a+k\""},
      {"over two syllables", {Syl("a")}, Syl("", "", "", "k"), true, "max...", "max...- [a THEN k]",
       "getIsPrefix: \"a+#+k\""},
      {"no prefix", {}, Syl("z"), false, "", "- [z]", "getIsPrefix: \"z+\""},
  };
  auto& t = Make();
  t.SetMissedChord("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drains the log so the check at the end sees only this case's lines.
    Log();
    std::string expansion = "stale";
    EXPECT_EQ(t.getIsPrefix(c.current, c.stack, expansion), c.found);
    EXPECT_EQ(expansion, c.expansion);
    EXPECT_EQ(t.text(), c.hint);
    EXPECT_EQ(t.textMode(), TM_INCOMPLETE);
    // getIsPrefix writes the text and the mode but never the replace type.
    EXPECT_EQ(t.replaceType(), RT_COMPL);  // as the constructor left it
    EXPECT_TRUE(Has(Log(), c.logged));
  }
}

TEST_F(ChordLookup, MissedChordIsATypoHintOnly) {
  auto& t = Make();
  std::string expansion;
  t.getChord(Syl("a"), {}, expansion);
  // SetMissedChord replaces the text and mode but keeps the RT_CHORD the getChord before it set.
  t.SetMissedChord("a+q");
  EXPECT_EQ(t.text(), "a+q");
  EXPECT_EQ(t.textMode(), TM_TYPO);
  EXPECT_EQ(t.replaceType(), RT_CHORD);
}

class UserChords : public ReplacerTest {};

TEST_F(UserChords, AnExistingChordIsRefused) {
  auto& t = Make();
  // "a+" is built in and "b+y" is a user chord: both are refused, and the user list keeps its
  // size.
  for (const char* abb : {"a+", "b+y"}) {
    const size_t before = t.GetChords(false).Count();
    EXPECT_EQ(t.AddCustChord("something else", abb), TAddResult::AlreadyThere) << abb;
    EXPECT_EQ(t.GetChords(false).Count(), before);
  }
  // A refusal shows no message of its own.
  EXPECT_TRUE(fShell.messages.empty());  // the dialog that asked tells the user
  std::string expansion;
  t.getChord(Syl("a"), {}, expansion);
  EXPECT_EQ(expansion, "the");
}

TEST_F(UserChords, ANewChordWorksAtOnceAndWinsOverAVariant) {
  auto& t = Make();
  // "r+" maps only to a variant ("be"), so adding it is allowed. It is appended to the user list
  // as "chord|text", and both lookup and findChordFor then prefer it.
  EXPECT_EQ(t.AddCustChord("bee", "r+"), TAddResult::Added);
  EXPECT_TRUE(fShell.messages.empty());
  const TStringList& mine = t.GetChords(false);
  EXPECT_EQ(mine.lines.back(), "r+|bee");
  std::string expansion;
  ASSERT_TRUE(t.getChord(Syl("r"), {}, expansion));
  EXPECT_EQ(expansion, "bee");
  EXPECT_EQ(t.findChordFor("bee"), "r+");
}

TEST_F(UserChords, AddingBeforeTheFirstLookupKeepsTheChord) {
  auto& t = Make();
  // The chord is added before any lookup has loaded the lists, and the later load must keep it.
  t.AddCustChord("zebra", "z+");
  std::string expansion;
  ASSERT_TRUE(t.getChord(Syl("z"), {}, expansion));
  EXPECT_EQ(expansion, "zebra");
}

TEST_F(UserChords, BadArgumentsAreInternalErrors) {
  auto& t = Make();
  // An empty text, an empty chord, or a chord with a blank is an assertion, not a refusal.
  EXPECT_THROW(t.AddCustChord("", "z+"), EAssertion);
  EXPECT_THROW(t.AddCustChord("zebra", ""), EAssertion);
  EXPECT_THROW(t.AddCustChord("zebra", "z +"), EAssertion);
  // Even with the lists loaded, deleting a built-in or unknown chord is still an assertion.
  t.checkListsLoaded();
  EXPECT_THROW(t.deleteCustChord("a+"), EAssertion);  // built-in, not a user chord
  EXPECT_THROW(t.deleteCustChord("q+"), EAssertion);  // no chord at all
}

TEST_F(UserChords, DeletingRemovesTheChordFromListAndHash) {
  auto& t = Make();
  t.checkListsLoaded();
  // The delete must reach both the list and the lookup hash: the index reports -1, the lookup
  // misses, and the reverse search finds nothing.
  t.deleteCustChord("b+y");
  EXPECT_EQ(t.GetChords(false).IndexOfName("b+y"), -1);
  std::string expansion;
  EXPECT_FALSE(t.getChord(Syl("b", "", "y"), {}, expansion));
  EXPECT_EQ(t.findChordFor("by the way"), "");
}

TEST_F(UserChords, GetChordsHandsOutTheLoadedLists) {
  auto& t = Make();
  // true hands out the built-in list and false the user list. IndexOfName matches the chord part
  // of each "chord|text" line, and in the fixture "a+k#+m" is the third line.
  const TStringList& builtIn = t.GetChords(true);
  EXPECT_EQ(builtIn.IndexOfName("a+k#+m"), 2);
  EXPECT_EQ(builtIn.IndexOfName("b+y"), -1);
  const TStringList& mine = t.GetChords(false);
  // The user chords keep the order of their file.
  EXPECT_EQ(mine.lines, (std::vector<std::string>{"b+y|by the way", "m+*|my own", "btw|BTW"}));
}

class ChordSearch : public ReplacerTest {};

TEST_F(ChordSearch, FindsTheFirstChordForALongForm) {
  auto& t = Make();
  t.checkListsLoaded();
  // findChordFor returns the first chord in list order whose text matches exactly, case included.
  // A text reached only by a variant is never found, and a miss gives an empty string.
  struct {
    const char* longForm;
    const char* chord;
  } cases[] = {
      {"the", "a+"},            // first of two built-in chords
      {"in the", "g+#+hl"},     // a phrase
      {"my own", "m+*"},        // user chord
      {"be", ""},               // only a variant
      {"The", ""},              // case-sensitive
      {"nothing at all", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t.findChordFor(c.longForm), c.chord) << c.longForm;
}

TEST_F(ChordSearch, FollowsTheOrderOfASortedListAndOfAReload) {
  auto& t = Make();
  t.checkListsLoaded();
  // Searched once before the sort, so the index already exists and the test shows the reorder
  // still reaches it.
  EXPECT_EQ(t.findChordFor("the"), "a+");  // the index is in use before the sort
  // The descending sort puts "c+" ahead of "a+", so the first match changes.
  t.ReorderChords(true, [](TStringList& l) { std::sort(l.lines.begin(), l.lines.end(), std::greater<>()); });
  EXPECT_EQ(t.findChordFor("the"), "c+");
  // A reload (simple and back) brings the file's order back.
  t.setIsSimple(true);
  // The simple lists have no chord for "the"; switching back reloads the file in its own order.
  EXPECT_EQ(t.findChordFor("the"), "");
  t.setIsSimple(false);
  EXPECT_EQ(t.findChordFor("the"), "a+");
}

TEST_F(ChordSearch, ChordHintIsATip) {
  auto& t = Make();
  // setChordHint puts the long-form hint into both tip and text, with TM_TIP and RT_CHORD; short
  // hints show only the chord string, without the text.
  t.setChordHint("a+k#+m", "make");
  EXPECT_EQ(t.text(), "a with k THEN m => make");
  EXPECT_EQ(t.tip(), t.text());
  EXPECT_EQ(t.textMode(), TM_TIP);
  EXPECT_EQ(t.replaceType(), RT_CHORD);
  t.setShortHints(true);
  t.setChordHint("a+k#+m", "make");
  EXPECT_EQ(t.text(), "a+k#+m");
  // A chord string ending in '#', that is with an empty last syllable, is an assertion.
  EXPECT_THROW(t.setChordHint("a+#", "the"), EAssertion);
}

}  // namespace
}  // namespace vorn::test
