/*
 * Tests the UTF-8 helpers: validity checks, counting and cutting by code point, dropping a
 * truncated last character, conversion to and from UTF-16 and Windows-1252, Unicode case mapping,
 * and encoding single code points. Broken input is never an error: a truncated sequence counts as
 * one character, and U+FFFD stands in wherever a code point or its encoding is asked for and none
 * is valid.
 */
#include <gtest/gtest.h>

#include "common/Utf8.h"

using namespace vorn;

TEST(Utf8, ValidityRejectsMalformedSequences) {
  struct Case { std::string text; bool valid; };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"caf\xC3\xA9", true},                 // é
      {"\xE2\x82\xAC", true},                // €
      {"\xF0\x9F\x98\x80", true},            // emoji
      {"caf\xE9", false},                    // Windows-1252 é
      {"\xC0\xAF", false},                   // overlong '/'
      {"\xE0\x80\xAF", false},               // overlong
      {"\xED\xA0\x80", false},               // surrogate
      {"\xF4\x90\x80\x80", false},           // above U+10FFFF
      {"\xC3", false},                       // truncated
      {"\x80", false},                       // lone continuation
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8, CountsAndCutsInCodePoints) {
  // Characters of 1, 2, 3 and 4 bytes make byte offsets and code-point offsets differ at every
  // step: 10 bytes, 4 characters.
  const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  EXPECT_EQ(Utf8Length(s), 4u);
  EXPECT_EQ(Utf8LastCodePoint(s), U'\U0001F600');
  EXPECT_EQ(Utf8LastChar(s), "\xF0\x9F\x98\x80");
  std::string t = s;
  Utf8DropLast(t);
  EXPECT_EQ(t, "a\xC3\xA9\xE2\x82\xAC");
  Utf8DropLast(t);
  EXPECT_EQ(t, "a\xC3\xA9");
  // Start and count are in code points: from index 1, two characters cover bytes 1 to 5.
  EXPECT_EQ(Utf8Substr(s, 1, 2), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(Utf8Substr(s, 3), "\xF0\x9F\x98\x80");
  // A start past the last character gives an empty string, not an error.
  EXPECT_EQ(Utf8Substr(s, 9), "");
}

TEST(Utf8, ACharacterCutOffAtTheEndIsDroppedAndNothingElse) {
  struct {
    std::string in, out;
  } cases[] = {
      {"a\xC3\xA9", "a\xC3\xA9"},                   // whole
      {"a\xC3", "a"},                                // 1 of 2 bytes
      {"a\xE2\x82", "a"},                            // 2 of 3
      {"a\xF0\x9F\x98", "a"},                        // 3 of 4
      {"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},  // whole
      {"", ""},
      {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80\x80"},  // no lead byte in reach: left alone
  };
  for (auto& c : cases) {
    std::string s = c.in;
    Utf8DropIncompleteTail(s);
    EXPECT_EQ(s, c.out);
  }
}

TEST(Utf8, EmptyAndBrokenTextsAreSafe) {
  std::string empty;
  Utf8DropLast(empty);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(Utf8LastCodePoint(""), 0u);
  EXPECT_EQ(Utf8LastChar(""), "");
  std::string broken = "ab\xC3";  // a truncated sequence counts as one character
  EXPECT_EQ(Utf8Length(broken), 3u);
  // The broken last character reads as U+FFFD, and dropping it removes just its one byte.
  EXPECT_EQ(Utf8LastCodePoint(broken), 0xFFFDu);
  Utf8DropLast(broken);
  EXPECT_EQ(broken, "ab");
}

TEST(Utf8, CommonPrefixComparesWholeCharacters) {
  EXPECT_EQ(Utf8CommonPrefixLen("helo", "hello"), 3u);
  EXPECT_EQ(Utf8CommonPrefixLen("the", "The"), 0u);
  // é and è share their first byte but are different characters.
  EXPECT_EQ(Utf8CommonPrefixLen("caf\xC3\xA9", "caf\xC3\xA8"), 3u);
  EXPECT_EQ(Utf8CommonPrefixLen("", "abc"), 0u);
}

TEST(Utf8, Utf16RoundTripIncludingSurrogatePairs) {
  const std::string s = "x\xC3\xA9\xF0\x9F\x98\x80";
  const std::u16string u = Utf8ToUtf16(s);
  // The 4-byte character becomes a surrogate pair, and each other character takes one unit.
  EXPECT_EQ(u, (std::u16string{u'x', u'\u00E9', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(u), s);
  // The unpaired high surrogate becomes U+FFFD and the unit after it is still converted.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'a'}), "\xEF\xBF\xBD" "a");  // lone surrogate
}

TEST(Utf8, Cp1252MapsTheWindowsPunctuationAndRoundTripsEveryByte) {
  EXPECT_EQ(Cp1252ToUtf8("\x80\x96\xE9"), "\xE2\x82\xAC\xE2\x80\x93\xC3\xA9");  // € – é
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // All 256 byte values must survive the round trip, including 0x80 to 0x9F, the range where
  // Windows-1252 differs from Latin-1.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Utf8ToCp1252("\xCE\xA9"), "?");  // Greek Omega is not in the code page
}

TEST(Utf8, CaseMappingCoversUnicodeNotOnlyAscii) {
  struct Case { char32_t lower, upper; };
  const Case cases[] = {{U'a', U'A'}, {U'\u00E9', U'\u00C9'}, {U'\u03C3', U'\u03A3'}, {U'\u0434', U'\u0414'},
                        {U'\U00010428', U'\U00010400'}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToUpperCp(c.lower), c.upper) << std::hex << static_cast<uint32_t>(c.lower);
    EXPECT_EQ(ToLowerCp(c.upper), c.lower) << std::hex << static_cast<uint32_t>(c.upper);
  }
  EXPECT_EQ(ToUpperCp(U'1'), U'1');
  EXPECT_EQ(Utf8ToUpper("stra\xC3\x9F" "e \xC3\xA9"), "STRA\xC3\x9F" "E \xC3\x89");  // ß has no simple upper case
  // Comparison ignores case character by character, for non-ASCII letters as well.
  EXPECT_TRUE(Utf8SameText("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));
  EXPECT_FALSE(Utf8SameText("abc", "abcd"));
}

TEST(Utf8, AppendEncodesEveryRangeAndReplacesWhatIsNoCharacter) {
  const std::pair<char32_t, const char*> cases[] = {
      {U'A', "A"},         {0x7FF, "\xDF\xBF"},         {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}, {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& [cp, bytes] : cases) {
    // Starting from "x" shows that AppendUtf8 adds after existing content instead of replacing it.
    std::string out = "x";
    AppendUtf8(out, cp);
    EXPECT_EQ(out, std::string("x") + bytes) << std::hex << static_cast<uint32_t>(cp);
    EXPECT_EQ(Utf8FromCodePoint(cp), bytes);
  }
}
