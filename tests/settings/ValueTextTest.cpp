// Property values as text, and captions from property names.
#include <gtest/gtest.h>

#include "SettingsTesting.h"
#include "common/Errors.h"

namespace vorn {
namespace {

TEST(ValueToText, WritesEachKind) {
  struct Case { TPropValue value; TValueKind kind; const char* text; };
  // Writing covers the integer extremes, with INT32_MIN in full and its sign; Booleans come out
  // capitalised as "True" and "False"; an empty string and a Class value (a monostate) both give
  // empty text.
  const Case cases[] = {
      {0, TValueKind::Integer, "0"},
      {255, TValueKind::Integer, "255"},
      {-17, TValueKind::Integer, "-17"},
      {INT32_MIN, TValueKind::Integer, "-2147483648"},
      {true, TValueKind::Boolean, "True"},
      {false, TValueKind::Boolean, "False"},
      {std::string("(?i)pass(word)?"), TValueKind::String, "(?i)pass(word)?"},
      {std::string(), TValueKind::String, ""},
      {std::monostate(), TValueKind::Class, ""},
  };
  // The expected text is streamed after a failure, so each failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(ValueToText(c.value, c.kind), c.text) << c.text;
}

TEST(ValueToText, AnEventIsAProgrammingError) {
  // An Event has no text form, so the call must throw EAssertion rather than return empty text.
  EXPECT_THROW(ValueToText(TNotifyEvent(), TValueKind::Event), EAssertion);
}

TEST(ValueFromText, ReadsEachKind) {
  struct Case { const char* text; TValueKind kind; std::optional<TPropValue> value; };
  // Reading is wider than writing: a leading plus sign is taken and the two Boolean words match in
  // any case. Any other Boolean text, and all Class text, give nullopt, meaning no value.
  const Case cases[] = {
      {"10", TValueKind::Integer, 10},
      {"-5", TValueKind::Integer, -5},
      {"+7", TValueKind::Integer, 7},
      {"2147483647", TValueKind::Integer, INT32_MAX},
      {"True", TValueKind::Boolean, true},
      {"true", TValueKind::Boolean, true},
      {"TRUE", TValueKind::Boolean, true},
      {"False", TValueKind::Boolean, false},
      {"fAlSe", TValueKind::Boolean, false},
      // Neither word: the property keeps its value.
      {"1", TValueKind::Boolean, std::nullopt},
      {"yes", TValueKind::Boolean, std::nullopt},
      {"", TValueKind::Boolean, std::nullopt},
      {"a=b/c", TValueKind::String, std::string("a=b/c")},
      {"anything", TValueKind::Class, std::nullopt},
  };
  // Describe turns both optionals into text, so a nullopt and a value compare the same way.
  for (const Case& c : cases) EXPECT_EQ(Describe(ValueFromText(c.text, c.kind)), Describe(c.value)) << c.text;
}

TEST(ValueFromText, AnIntegerThatIsNotANumberRaisesAConversionError) {
  // Each text fails in its own way: empty, trailing letters, a decimal point, a hex prefix, one
  // past INT32_MAX, one below INT32_MIN, a lone sign, and a blank after the sign.
  for (const char* text : {"abc", "", "12abc", "1.5", "0x10", "2147483648", "-2147483649", "+", "- 1"}) {
    try {
      ValueFromText(text, TValueKind::Integer);
      // Reached only when the call returns normally, which counts as a failure.
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& e) {
      // The message quotes the text as given, so an empty text gives "'' is not a valid integer
      // value".
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(ValueFromText, AnEventIsAProgrammingError) {
  EXPECT_THROW(ValueFromText("x", TValueKind::Event), EAssertion);
}

TEST(PropNameToCaption, InsertsABlankBeforeEveryLaterCapital) {
  // The first character is capitalised ("fixCase" gives "Fix Case") and each later capital gets a
  // blank before it, so "ABC" gives "A B C". A digit never starts a word, and the accented case
  // shows both rules also apply to UTF-8 letters beyond ASCII.
  const std::pair<const char*, const char*> cases[] = {
      {"UseChords", "Use Chords"},
      {"ShowAdvancedCompletionHints", "Show Advanced Completion Hints"},
      {"HintAtBottomOfScreen", "Hint At Bottom Of Screen"},
      {"FontSize", "Font Size"},
      {"fixCase", "Fix Case"},
      {"Monochrome", "Monochrome"},
      {"ABC", "A B C"},
      {"Value2Go", "Value2 Go"},
      {"\xC3\xA9t\xC3\xA9\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9 \xC3\x89t\xC3\xA9"},  // étéÉté
      {"", ""},
  };
  for (const auto& [name, caption] : cases) EXPECT_EQ(PropNameToCaption(name), caption) << name;
}

}  // namespace
}  // namespace vorn
