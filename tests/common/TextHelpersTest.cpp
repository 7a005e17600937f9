/*
 * Checks three text helpers on UTF-8 text: ToggleCase flips the case of each character,
 * CommonPrefixLen counts shared leading characters with case mattering, and IsWholeWord accepts
 * letters (non-ASCII ones too), digits, apostrophes and hyphens while rejecting spaces, other
 * punctuation, underscores and control characters in the cases listed.
 */
#include <gtest/gtest.h>

#include "common/TextHelpers.h"

using namespace vorn;

TEST(TextHelpers, ToggleCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"hELLO", "Hello"},
      {"Hello World 42!", "hELLO wORLD 42!"},
      {"\xC3\x89T\xC3\xA9", "\xC3\xA9t\xC3\x89"},   // ÉTé -> étÉ
      {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\x98\xD0\xA0"},  // Мир -> мИР
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ToggleCase(in), out) << in;
}

TEST(TextHelpers, CommonPrefixLenCountsCharacters) {
  EXPECT_EQ(CommonPrefixLen("helo", "hello "), 3);
  EXPECT_EQ(CommonPrefixLen("the", "The"), 0);
  // The count is in characters, not bytes: the strings share four bytes but only two whole
  // characters.
  EXPECT_EQ(CommonPrefixLen("\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA8"), 2);
  EXPECT_EQ(CommonPrefixLen("abc", "abc"), 3);
}

TEST(TextHelpers, IsWholeWord) {
  for (const char* ok : {"", "don't", "well-known", "Zo\xC3\xAB", "\xC3\x80\xC3\xBF", "abc123", "\xCE\xBB\xCF\x8C"})
    EXPECT_TRUE(IsWholeWord(ok)) << ok;
  for (const char* bad : {"two words", "a.b", "x!", "tab\there", "\xC3\xB7", "\xC2\xBF" "que", "a_b", "~", "q\x7F"})
    EXPECT_FALSE(IsWholeWord(bad)) << bad;
}
