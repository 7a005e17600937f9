// UTF-8 helpers. Whatever becomes a count of backspaces, a position or
// "the last character" counts code points, never bytes: use these.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

bool IsValidUtf8(std::string_view s);
size_t Utf8Length(std::string_view s);                      // code points
char32_t Utf8LastCodePoint(std::string_view s);             // 0 for ""
std::string Utf8LastChar(std::string_view s);               // "" for ""
void Utf8DropLast(std::string& s);                          // no-op on ""
// Drops a character cut off at the end (a lead byte without all its
// continuation bytes); what is left may still be invalid elsewhere.
void Utf8DropIncompleteTail(std::string& s);
size_t Utf8CommonPrefixLen(std::string_view a, std::string_view b);  // in code points
std::string Utf8Substr(std::string_view s, size_t startCp, size_t countCp = std::string::npos);
std::string Utf8FromCodePoint(char32_t cp);
// Appends the code point (U+FFFD for a surrogate or a value past U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// Calls f(char32_t) for each code point; invalid bytes come out as U+FFFD.
template <class F> void ForEachCodePoint(std::string_view s, F&& f);

// Windows-1252, the 8-bit code page old list files were written in.
std::string Cp1252ToUtf8(std::string_view s);
std::string Utf8ToCp1252(std::string_view s);  // characters it lacks become '?'

// Case mapping of one code point (Unicode simple mapping).
char32_t ToUpperCp(char32_t c);
char32_t ToLowerCp(char32_t c);
std::string Utf8ToLower(std::string_view s);
std::string Utf8ToUpper(std::string_view s);
// The accented letters of Latin-1 (192-255 without the signs x and /): they
// go on with a word like the ASCII letters.
constexpr bool IsLatin1Letter(char32_t c) { return c >= 192 && c <= 255 && c != 215 && c != 247; }
// Equal after lower-case mapping: how names are compared "without regard to case".
bool Utf8SameText(std::string_view a, std::string_view b);

namespace detail { char32_t DecodeAt(std::string_view s, size_t& i); }

template <class F> void ForEachCodePoint(std::string_view s, F&& f) {
  size_t i = 0;
  while (i < s.size()) f(detail::DecodeAt(s, i));
}

}  // namespace vorn
