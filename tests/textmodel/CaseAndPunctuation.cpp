// Capitalisation and the blanks around punctuation marks.
#include "ReplacerTest.h"

namespace vorn::test {
namespace {

class CaseRules : public ReplacerTest {};

TEST_F(CaseRules, LastCharacterClass) {
  struct {
    char16_t ch;
    eLastChar type;
  } cases[] = {{u' ', LC_LAST_SPACE}, {u'0', LC_LAST_DIGIT}, {u'9', LC_LAST_DIGIT},
               {u'a', LC_LAST_OTHER}, {u'.', LC_LAST_OTHER}, {u'\u00e9', LC_LAST_OTHER}};
  auto& t = Make();
  for (const auto& c : cases) {
    t.lastChar(c.ch);
    EXPECT_EQ(t.lastCharType(), c.type) << static_cast<int>(c.ch);
  }
  Log();
  t.lastChar(u'\u00e9');
  EXPECT_TRUE(Has(Log(), "lastChar: \u00e9"));
}

TEST_F(CaseRules, UpdateCaseTouchesOnlyAToZ) {
  struct {
    bool next, fix, caps;
    const char* in;
    const char* out;
  } cases[] = {
      {false, true, false, "the", "the"},
      {true, true, false, "the", "The"},
      {true, false, false, "the", "the"},        // FixCase off: no capital
      {true, false, true, "the", "THE"},         // but Caps Lock still applies
      {false, false, true, "caf\u00e9 ok", "CAF\u00e9 OK"},
      {true, true, false, "1st", "1st"},
      {true, true, false, "\u00e9t\u00e9", "\u00e9t\u00e9"},
      {true, true, false, "The", "The"},
      {true, true, false, "", ""},
  };
  auto& t = Make();
  for (const auto& c : cases) {
    t.setNextUpperCase(c.next);
    t.setFixCase(c.fix);
    t.setIsCapsOn(c.caps);
    std::string text = c.in;
    t.UpdateCase(text);
    EXPECT_EQ(text, c.out) << c.in;
    EXPECT_EQ(t.nextUpperCase(), c.next);  // the flag lives on
  }
  Log();
  t.setNextUpperCase(true);
  std::string text = "word";
  t.UpdateCase(text);
  EXPECT_TRUE(Has(Log(), "UpdateCase 1 word"));
}

struct SentenceStep {
  const char* what;
  char16_t lastTyped;  // what the engine sent before the mark (0: nothing)
  const char* phrase;  // the word being typed
  char16_t key;
  bool backSpace, spaceAfter, nextUpper;
  eLastChar after;
};

TEST_F(CaseRules, SentenceMarks) {
  // Steps run in order on one text model: each starts from the state the last left.
  const SentenceStep steps[] = {
      {"full stop after a completed word", u' ', "", u'.', true, true, true, LC_LAST_SPACE},
      {"second full stop in a row", 0, "", u'.', true, true, false, LC_LAST_SPACE},
      {"decimal point after a digit", u'3', "", u'.', false, false, true, LC_LAST_OTHER},
      {"question mark after a digit", u'3', "", u'?', false, true, true, LC_LAST_SPACE},
      {"mark inside a word being typed", u' ', "abc", u'!', false, true, true, LC_LAST_SPACE},
  };
  auto& t = Make();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.lastTyped) t.lastChar(s.lastTyped);
    if (*s.phrase) t.Update(s.phrase);
    else t.DoneCompletion();
    bool backSpace = !s.backSpace, spaceAfter = !s.spaceAfter;
    t.EndSentence(s.key, backSpace, spaceAfter);
    EXPECT_EQ(backSpace, s.backSpace);
    EXPECT_EQ(spaceAfter, s.spaceAfter);
    EXPECT_EQ(t.nextUpperCase(), s.nextUpper);
    EXPECT_EQ(t.lastCharType(), s.after);
  }
}

TEST_F(CaseRules, SentenceMarkClearsThePredictionAndLogs) {
  auto& t = Make();
  t.UpdateWordSeq("the", "", "", "");
  ASSERT_FALSE(t.seqStr().empty());
  t.lastChar(u' ');
  Log();
  bool backSpace, spaceAfter;
  t.EndSentence(u'.', backSpace, spaceAfter);
  EXPECT_EQ(t.seqStr(), "");
  const auto log = Log();
  EXPECT_TRUE(Has(log, "EndSentence: flastCharType 0"));
  EXPECT_TRUE(Has(log, "EndSentence 1 "));
}

TEST_F(CaseRules, PunctuationInsideASentence) {
  auto& t = Make();
  bool backSpace = false;
  t.lastChar(u' ');
  t.DoPunct(backSpace);
  EXPECT_TRUE(backSpace);  // right after the engine's blank
  t.Update("abc");
  t.lastChar(u'c');
  t.DoPunct(backSpace);
  EXPECT_FALSE(backSpace);  // after a word still being typed
  EXPECT_EQ(t.lastCharType(), LC_LAST_SPACE);
  t.Update("abc");
  t.DoPunct(backSpace);
  EXPECT_FALSE(backSpace);  // the blank is after the mark, and a word is typed
}

TEST_F(CaseRules, ShiftOutsideAWordTogglesCapitalisation) {
  auto& t = Make();
  t.DoShift("", false);
  EXPECT_TRUE(t.nextUpperCase());
  EXPECT_EQ(t.text(), "Capitalise next word ON");
  EXPECT_EQ(t.textMode(), TM_WARN);
  EXPECT_EQ(t.replace(), "");
  EXPECT_EQ(t.tip(), "");
  EXPECT_TRUE(Has(Log(), "DoShift 0 "));
  t.Update("th");
  t.DoShift("", true);  // forced: a word is typed, but this tap is about case
  EXPECT_FALSE(t.nextUpperCase());
  EXPECT_EQ(t.text(), "Do not capitalise next word");
}

TEST_F(CaseRules, ShiftWithCapsLockOnlyWarns) {
  auto& t = Make();
  t.setIsCapsOn(true);
  t.DoShift("", false);
  EXPECT_FALSE(t.nextUpperCase());
  EXPECT_EQ(t.text(), "CAPSLOCK IS ON");
  EXPECT_EQ(t.textMode(), TM_ALERT);
}

}  // namespace
}  // namespace vorn::test
