// Word completion: the proposal for the word being typed, Shift cycling,
// tips after a word, and the personal dictionary.
#include <algorithm>

#include "ReplacerTest.h"
#include "common/Errors.h"
#include "common/TextHelpers.h"

namespace vorn::test {
namespace {

class Completion : public ReplacerTest {};

// One typed phrase and what Update should leave: the hint, the text mode, the replace type and the
// mode state.
struct PhraseCase {
  const char* phrase;
  const char* hint;
  eTextMode mode;
  eReplaceType type;
  eModeState state;
};

TEST_F(Completion, ProposalForThePhrase) {
  // A known whole word gets no completion (TM_NONE), and a prefix gets one in TM_REPLACE, RT_COMPL
  // and MS_COMPL. A phrase that reads entirely as a decimal number, with an optional sign and at
  // most one point, counts as a word. Exponents, hex, "inf", two points, and digits followed by
  // letters are typos.
  const PhraseCase cases[] = {
      {"the", "the", TM_NONE, RT_NONE, MS_ORIG},             // a whole word: no completion looked for
      {"vorn", "vorn", TM_NONE, RT_NONE, MS_ORIG},           // from the personal dictionary
      {"th", "the", TM_REPLACE, RT_COMPL, MS_COMPL},         // completions.lst
      {"qui", "quick", TM_REPLACE, RT_COMPL, MS_COMPL},      // the word list
      {"zzz", "zzz", TM_TYPO, RT_NONE, MS_ORIG},             // nothing known
      {"7", "7", TM_NONE, RT_NONE, MS_ORIG},                 // a single digit is a word
      {"123", "123", TM_NONE, RT_NONE, MS_ORIG},             // reads as a number
      {"-3.25", "-3.25", TM_NONE, RT_NONE, MS_ORIG},         // a sign and one decimal point
      {"2.5e3", "2.5e3", TM_TYPO, RT_NONE, MS_ORIG},         // no exponents,
      {"0x1f", "0x1f", TM_TYPO, RT_NONE, MS_ORIG},           // no hexadecimal,
      {"inf", "inf", TM_TYPO, RT_NONE, MS_ORIG},             // no words a parser takes for numbers
      {"1.2.3", "1.2.3", TM_TYPO, RT_NONE, MS_ORIG},
      {"12ab", "12ab", TM_TYPO, RT_NONE, MS_ORIG},           // not all of it is a number
      {"e-mail", "e-mail", TM_TYPO, RT_NONE, MS_ORIG},       // hyphen is a word character
  };
  auto& t = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    // All cases run in order on one model, and each Update replaces the state the last one left.
    t.Update(c.phrase);
    EXPECT_EQ(t.text(), c.hint);
    EXPECT_EQ(t.textMode(), c.mode);
    EXPECT_EQ(t.replaceType(), c.type);
    EXPECT_EQ(t.fmodeState, c.state);
  }
}

TEST_F(Completion, NoHintAfterANonWordCharacter) {
  auto& t = Make();
  for (const char* phrase : {"the.", "the,", "the\u00b0", "what?"}) {
    SCOPED_TRACE(phrase);
    // "th" first sets a TM_REPLACE proposal, so the check shows the next Update clears only the
    // text, not the mode.
    t.Update("th");
    t.Update(phrase);
    EXPECT_EQ(t.text(), "");
    EXPECT_EQ(t.textMode(), TM_REPLACE);  // left as the last proposal set it
  }
  // An empty phrase also leaves an empty hint.
  t.Update("");
  EXPECT_EQ(t.text(), "");
}

TEST_F(Completion, AccentedLettersGoOnWithTheWord) {
  auto& t = Make();
  // ï counts as a letter, so "naï" is a prefix of the added word and completes to it.
  t.AddWordDic("na\u00efve");
  t.Update("na\u00ef");
  EXPECT_EQ(t.replace(), "na\u00efve");
  // é also keeps the word going, so "café" ends as a typo rather than as a finished word.
  t.Update("caf\u00e9");  // a word of no list: a typo, not a word's end
  EXPECT_EQ(t.textMode(), TM_TYPO);
}

TEST_F(Completion, SettingsHideWordsTyposAndCompletions) {
  auto& t = Make();
  // Each switch hides only the text: the mode still tells what was found. With completion off,
  // nothing is put into replace either.
  t.setShowFullWords(false);
  t.Update("the");
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.textMode(), TM_NONE);
  t.setShowTypos(false);
  t.Update("zzz");
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.textMode(), TM_TYPO);
  t.setEnableCompletion(false);
  t.Update("qui");
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.textMode(), TM_REPLACE);
  EXPECT_EQ(t.replace(), "");
}

TEST_F(Completion, ProposalIsCapitalisedButTheUncappedTextIsKept) {
  auto& t = Make();
  t.setNextUpperCase(true);
  t.Update("th");
  EXPECT_EQ(t.text(), "The");
  // The proposal keeps the word's uncapitalised form beside the capitalised hint.
  EXPECT_EQ(t.fUnCappedReplaceText, "the");
  t.setNextUpperCase(false);
  t.setIsCapsOn(true);
  t.Update("qui");
  // Caps Lock upper-cases the whole proposal, not just its first letter.
  EXPECT_EQ(t.replace(), "QUICK");
}

TEST_F(Completion, ANewWordClearsThePrediction) {
  auto& t = Make();
  // In the fixture, the prediction after "the" is "cat".
  t.UpdateWordSeq("the", "", "", "");
  ASSERT_EQ(t.seqStr(), "cat");
  t.Update("the.");
  // A phrase ending in a non-word character keeps the prediction; only a new word being typed
  // clears it.
  EXPECT_EQ(t.seqStr(), "cat");
  t.Update("th");
  EXPECT_EQ(t.seqStr(), "");
}

// Returns the hint shown before any tap and after each of the taps, so the vector holds taps + 1
// entries.
std::vector<std::string> Taps(TestReplacer& t, int taps) {
  std::vector<std::string> shown{t.text()};
  for (int i = 0; i < taps; ++i) {
    t.DoShift("", false);
    shown.push_back(t.text());
  }
  return shown;
}

TEST_F(Completion, ShiftCyclesHashThenWordListThenStartsAgain) {
  auto& t = Make();
  t.Update("th");
  // Each Shift moves to the next proposal, no word shows twice in one round, and after the last
  // word the cycle starts again at the first.
  EXPECT_EQ(Taps(t, 7),
            (std::vector<std::string>{"the", "that", "this", "they", "them", "there", "theory", "the"}));
  EXPECT_EQ(t.textMode(), TM_REPLACE);
  EXPECT_EQ(t.replaceType(), RT_COMPL);
}

TEST_F(Completion, ShiftOnAWholeWordOffersLongerWordsButNeverTheWordItself) {
  auto& t = Make();
  t.Update("the");
  // For the whole word "the", the cycle offers only longer words and wraps back to "they", leaving
  // MS_COMPL.
  EXPECT_EQ(Taps(t, 5), (std::vector<std::string>{"the", "they", "them", "there", "theory", "they"}));
  EXPECT_EQ(t.fmodeState, MS_COMPL);
}

TEST_F(Completion, ShiftWithoutAnyCompletionKeepsTheWordAsTyped) {
  auto& t = Make();
  t.Update("zzz");
  t.DoShift("", false);
  // With no completion, Shift keeps the typed word, the typo mode and MS_ORIG.
  EXPECT_EQ(t.text(), "zzz");
  EXPECT_EQ(t.textMode(), TM_TYPO);
  EXPECT_EQ(t.fmodeState, MS_ORIG);
}

TEST_F(Completion, ShiftWithCompletionDisabledOffersNothing) {
  auto& t = Make();
  t.setEnableCompletion(false);
  t.Update("th");
  t.DoShift("", false);
  // With completion off, Shift shows nothing yet still moves to MS_COMPL.
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.fmodeState, MS_COMPL);
}

TEST_F(Completion, ModeStateCycle) {
  struct {
    eModeState from;
    bool completion;
    eModeState to;
  } cases[] = {
      {MS_AUTO, false, MS_ORIG}, {MS_AUTO, true, MS_ORIG},   {MS_ORIG, true, MS_COMPL},
      {MS_ORIG, false, MS_ORIG}, {MS_COMPL, true, MS_COMPL}, {MS_COMPL, false, MS_ORIG},
  };
  // MS_AUTO always goes to MS_ORIG; MS_ORIG goes to MS_COMPL only when a completion exists;
  // MS_COMPL stays while one exists and otherwise falls back to MS_ORIG.
  auto& t = Make();
  for (const auto& c : cases) {
    t.Update(c.completion ? "th" : "zzz");
    // The state is forced after Update, and evalPhrase works out again whether a completion exists
    // before nextModeState reads it.
    t.fmodeState = c.from;
    t.evalPhrase();
    t.nextModeState();
    EXPECT_EQ(t.fmodeState, c.to) << c.from << " " << c.completion;
  }
}

TEST_F(Completion, FindWordCompletionSkipsOfferedWordsAndNeedsAValidStart) {
  auto& t = Make();
  t.checkListsLoaded();
  std::string word;
  // Returns the list index of the word found, searching from the given start and skipping words
  // already in fShiftList. It returns -1 with an empty word when nothing is left, as for "theory",
  // which has no longer word.
  EXPECT_EQ(t.findWordCompletion("th", word, 0), 0);
  EXPECT_EQ(word, "the");
  t.fShiftList = {"the", "they"};
  // With "the" and "they" already offered, a search from 0 skips to "that" at index 1.
  EXPECT_EQ(t.findWordCompletion("th", word, 0), 1);
  EXPECT_EQ(word, "that");
  // Starting at 2 passes "that" and lands on "this" at index 3.
  EXPECT_EQ(t.findWordCompletion("th", word, 2), 3);
  EXPECT_EQ(word, "this");
  EXPECT_EQ(t.findWordCompletion("theory", word, 0), -1);
  EXPECT_EQ(word, "");
  EXPECT_THROW(t.findWordCompletion("th", word, -1), EAssertion);
}

class PhraseTips : public ReplacerTest {};

TEST_F(PhraseTips, MissedChordForTheWordOrThePhrase) {
  struct {
    const char* typed;
    const char* last;
    const char* previous;
    const char* prePrev;
    const char* tip;
  } cases[] = {
      {"make", "make", "", "", "a with k THEN m => make"},
      {"the", "the", "in", "", "g THEN h+l => in the"},
      {"end", "end", "the", "at", "a+f THEN l => at the end"},
  };
  // The tip names the chord for the longest phrase the last three words make, so "in the" and "at
  // the end" get phrase chords.
  auto& t = Make();
  // Each chord tip sets RT_CHORD and puts the mode state back to MS_AUTO.
  t.setShowChordHints(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    t.Update(c.typed);
    t.OnPhraseCompleted(c.last, c.previous, c.prePrev);
    EXPECT_EQ(t.tip(), c.tip);
    EXPECT_EQ(t.replaceType(), RT_CHORD);
    EXPECT_EQ(t.fmodeState, MS_AUTO);
  }
}

// Built-in lists that type no phrase are not searched for one; a user's
// phrase chord is still found.
TEST_F(PhraseTips, AUsersPhraseChordIsFoundWhenNoBuiltInChordTypesAPhrase) {
  // Works on a copy of the fixture data in the test's own folder, so editing the chord file
  // touches only this test.
  const fs::path data = fRoot / "data";
  fs::copy(FixturePath("data"), data, fs::copy_options::recursive);
  const std::string chords = (data / "en-US/chorded/Chords2spl.lst").string();
  TStringList lines;
  lines.LoadFromFile(chords);
  // Drops every line holding a blank, which removes the built-in chords whose text is a phrase.
  std::erase_if(lines.lines, [](const std::string& l) { return l.find(' ') != std::string::npos; });
  lines.SaveToFile(chords);
  auto& t = Make(data.string());
  t.setShowChordHints(true);
  t.Update("the");
  t.OnPhraseCompleted("the", "in", "");
  // With no built-in phrase chord, the tip falls back to the chord for "the" alone.
  EXPECT_EQ(t.tip(), "a => the") << "no chord types \"in the\" now: the word's own";

  // A user chord that types the phrase is searched even so, and it wins.
  ASSERT_EQ(t.AddCustChord("in the", "q+#+hl"), TAddResult::Added);
  t.Update("the");
  t.OnPhraseCompleted("the", "in", "");
  EXPECT_EQ(t.tip(), "q THEN h+l => in the");
}

TEST_F(PhraseTips, NoChordTipWhenSwitchedOffOrWhenTheChordIsTheWord) {
  auto& t = Make();
  // Advanced hints alone give no chord tip: the text stays as typed, with TM_NONE.
  t.setShowAdvHints(true);
  t.Update("make");
  t.OnPhraseCompleted("make", "", "");
  EXPECT_EQ(t.textMode(), TM_NONE);
  EXPECT_EQ(t.text(), "make");

  t.setShowChordHints(true);
  t.Update("BTW");  // the user chord btw stands for BTW
  // The user chord's keys spell the typed word, so no tip is given.
  t.OnPhraseCompleted("BTW", "", "");
  EXPECT_EQ(t.tip(), "");
  EXPECT_EQ(t.text(), "BTW");
}

TEST_F(PhraseTips, MissedCompletionShowsTheShorterKeys) {
  struct {
    const char* typed;
    int taps;
    bool shortHints;
    const char* tip;
  } cases[] = {
      {"thi", 0, false, "th[SHIFT][SHIFT] => this"},
      {"thi", 0, true, "th^^"},
      {"exam", 0, false, "exa [TAB] => example"},
      {"th", 2, false, ""},  // typed exactly the suggested keys
  };
  // The long form shows the keys to type and one "[SHIFT]" per tap, or "[TAB]"; the short form
  // writes each Shift as '^'. Typing "th" and tapping twice matches the suggestion, so no tip is
  // given.
  auto& t = Make();
  t.setShowAdvHints(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    t.setShortHints(c.shortHints);
    t.Update(c.typed);
    for (int i = 0; i < c.taps; ++i) t.DoShift("", false);
    // Completes with whatever the hint shows after the taps.
    t.OnPhraseCompleted(t.text(), "", "");
    EXPECT_EQ(t.tip(), c.tip);
    // The replace type is checked only when a tip was given.
    if (*c.tip) {
      EXPECT_EQ(t.replaceType(), RT_COMPL);
    }
  }
}

TEST_F(PhraseTips, CompletingAWordEndsTheSentenceStart) {
  auto& t = Make();
  t.setNextUpperCase(true);
  // Flags as they stand after a full stop and a blank.
  t.fwasLastDotSpace = true;
  // An empty word does not end the sentence start: capitalisation stays on, and the log records 1.
  t.OnPhraseCompleted("", "", "");
  EXPECT_TRUE(t.nextUpperCase());
  EXPECT_TRUE(Has(Log(), "OnPhraseCompleted 1 "));
  // A real word clears both the next-upper flag and the dot-blank flag, and the log records 0.
  t.OnPhraseCompleted("word", "", "");
  EXPECT_FALSE(t.nextUpperCase());
  EXPECT_FALSE(t.fwasLastDotSpace);
  EXPECT_TRUE(Has(Log(), "OnPhraseCompleted 0 "));
}

TEST_F(PhraseTips, StripShiftTabMarks) {
  struct {
    const char* opt;
    const char* stripped;
  } cases[] = {{"th^^", "th"}, {"exa!", "exa"}, {"a^!^", "a"}, {"a^b^", "a^b"}, {"^!", ""}, {"word", "word"}};
  // Only trailing '^' and '!' marks are stripped: "a^b^" keeps its inner caret, and a string of
  // marks alone becomes empty.
  for (const auto& c : cases) EXPECT_EQ(TestReplacer::stripShiftTabMarks(c.opt), c.stripped) << c.opt;
}

TEST_F(Completion, DoneAndCancelClearTheWord) {
  auto& t = Make();
  t.Update("th");
  t.UpdateWordSeq("the", "", "", "");
  // DoneCompletion clears the hint and the uncapitalised text but keeps the prediction;
  // CancelCompletion below clears that too.
  t.DoneCompletion();
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.fUnCappedReplaceText, "");
  EXPECT_EQ(t.seqStr(), "cat");
  // With no word typed, Shift becomes the capitalisation toggle, which shows a warning.
  t.DoShift("", false);  // no word now: a capitalisation tap
  EXPECT_EQ(t.textMode(), TM_WARN);
  t.CancelCompletion();
  EXPECT_EQ(t.seqStr(), "");
  EXPECT_EQ(t.text(), "");
}

class Dictionary : public ReplacerTest {};

TEST_F(Dictionary, KnownWordsAreRefused) {
  auto& t = Make();
  t.checkListsLoaded();
  const std::string before = ReadConfig("MyDictionary.txt");
  // A word-list word, a personal-dictionary word and a number are all known, and the file stays
  // unchanged.
  for (const char* word : {"the", "vorn", "7"}) EXPECT_EQ(t.AddWordDic(word), TAddResult::AlreadyThere) << word;
  EXPECT_EQ(ReadConfig("MyDictionary.txt"), before);
  EXPECT_TRUE(fShell.messages.empty());  // the dialog that asked tells the user
}

TEST_F(Dictionary, ANewWordIsSavedAndOfferedAtOnce) {
  auto& t = Make();
  t.Update("zeb");
  EXPECT_EQ(t.textMode(), TM_TYPO);
  const std::string before = ReadConfig("MyDictionary.txt");
  EXPECT_EQ(t.AddWordDic("zebra"), TAddResult::Added);
  EXPECT_TRUE(fShell.messages.empty());
  // The new word is appended with a CRLF line end.
  EXPECT_EQ(ReadConfig("MyDictionary.txt"), before + "zebra\r\n");
  t.Update("zeb");
  EXPECT_EQ(t.replace(), "zebra");
  t.Update("zebra");
  // The whole word is now known, so no completion is sought.
  EXPECT_EQ(t.textMode(), TM_NONE);
}

TEST_F(Dictionary, AWordAddedBeforeLoadingIsListedOnce) {
  auto& t = Make();
  t.AddWordDic("them");  // not loaded yet: only this run's words are checked
  t.checkListsLoaded();
  const auto& words = t.fWordList.lines;
  // Loading merges this run's words without duplicates, and a word in both the word list and the
  // personal file appears once.
  EXPECT_EQ(std::count(words.begin(), words.end(), "them"), 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), "the"), 1);  // also in MyDictionary.txt
  t.Update("th");
  // The cycle is the same as with no added word, so "them" is not offered twice.
  EXPECT_EQ(Taps(t, 7),
            (std::vector<std::string>{"the", "that", "this", "they", "them", "there", "theory", "the"}));
}

TEST_F(Dictionary, BadWordsAreInternalErrors) {
  auto& t = Make();
  // An empty word, or one with a blank, is an assertion rather than a refusal.
  EXPECT_THROW(t.AddWordDic(""), EAssertion);
  EXPECT_THROW(t.AddWordDic("two words"), EAssertion);
}

TEST(WholeWord, LettersDigitsApostropheAndHyphenOnly) {
  struct {
    const char* text;
    bool whole;
  } cases[] = {{"", true},         {"don't", true},  {"e-mail", true},   {"caf\u00e9", true},
               {"x2", true},       {"two words", false}, {"a.b", false}, {"a_b", false},
               {"\u00f7", false},  {"\u00bf", false}, {"a\tb", false},   {"\u4e2d", true}};
  // The empty text counts as whole, and letters beyond ASCII (é, a CJK character) count. ÷, ¿,
  // underscore, tab, dot and blank do not.
  for (const auto& c : cases) EXPECT_EQ(IsWholeWord(c.text), c.whole) << c.text;
}

}  // namespace
}  // namespace vorn::test
