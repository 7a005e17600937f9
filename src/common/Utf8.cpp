/*
 * Validates, measures, slices and converts UTF-8 text, and counts code points rather than bytes.
 * SequenceLength is the single strict validator: it rejects overlong forms, surrogates and values
 * above U+10FFFF. DecodeAt builds on it and turns each invalid byte into one U+FFFD, so every
 * decoding loop always advances. The last-character helpers, the UTF-16 and Windows-1252
 * conversions, case mapping and case-blind comparison all walk the text through DecodeAt or
 * ForEachCodePoint.
 */
#include "common/Utf8.h"

#include <array>

namespace vorn {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at s[i], or 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  size_t len;
  // The second byte's range is narrowed for some lead bytes; later bytes only need to be
  // continuation bytes.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are rejected as leads because they could only encode values below 0x80, which would
  // be overlong.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;       // overlong
    else if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;       // overlong
    else if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid.
  if (i + len > s.size()) return 0;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b1 < lo || b1 > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
  return len;
}

// Start of the last code point (a lone invalid byte counts as one).
size_t LastCharStart(std::string_view s) {
  if (s.empty()) return 0;
  size_t i = s.size() - 1;
  // No valid sequence is longer than 4 bytes, so at most 3 continuation bytes are stepped back
  // over.
  size_t stop = s.size() >= 4 ? s.size() - 4 : 0;
  while (i > stop && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  // The sequence found must cover the tail exactly. Otherwise the last byte stands alone. For
  // "a\xC3\xA9", i goes back from 2 to 1, and the length 2 equals 3-1, so the result is 1.
  if (SequenceLength(s, i) == s.size() - i) return i;
  return s.size() - 1;
}

// Bytes 0x80..0x9F of Windows-1252. The five bytes it leaves undefined map to
// the C1 control with the same number, as Windows does, so every byte round-trips.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

namespace detail {
char32_t DecodeAt(std::string_view s, size_t& i) {
  const size_t len = SequenceLength(s, i);
  const auto b0 = static_cast<unsigned char>(s[i]);
  // An invalid byte advances one position and yields one U+FFFD, so callers always make progress.
  if (len == 0) {
    ++i;
    return kReplacement;
  }
  char32_t cp;
  switch (len) {
    case 1: cp = b0; break;
    case 2: cp = b0 & 0x1F; break;
    case 3: cp = b0 & 0x0F; break;
    default: cp = b0 & 0x07; break;
  }
  // Each continuation byte adds its low 6 bits below the bits of the lead byte.
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}
}  // namespace detail

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Fast path for ASCII runs: most list files are plain ASCII.
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t len = SequenceLength(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  ForEachCodePoint(s, [&n](char32_t) { ++n; });
  return n;
}

char32_t Utf8LastCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  size_t i = LastCharStart(s);
  return detail::DecodeAt(s, i);
}

std::string Utf8LastChar(std::string_view s) { return std::string(s.substr(LastCharStart(s))); }

void Utf8DropLast(std::string& s) { s.resize(LastCharStart(s)); }

void Utf8DropIncompleteTail(std::string& s) {
  // The last lead byte within reach of a whole character decides.
  for (size_t back = 1; back <= 4 && back <= s.size(); ++back) {
    const auto byte = static_cast<unsigned char>(s[s.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) s.resize(s.size() - back);
    return;
  }
}

size_t Utf8CommonPrefixLen(std::string_view a, std::string_view b) {
  size_t ia = 0, ib = 0, n = 0;
  while (ia < a.size() && ib < b.size()) {
    // Each step decodes one code point from each string and counts it only when the two are equal.
    if (detail::DecodeAt(a, ia) != detail::DecodeAt(b, ib)) break;
    ++n;
  }
  return n;
}

std::string Utf8Substr(std::string_view s, size_t startCp, size_t countCp) {
  size_t i = 0, cp = 0;
  // A start beyond the end gives an empty result, and the default count takes the rest of the
  // text.
  while (i < s.size() && cp < startCp) {
    detail::DecodeAt(s, i);
    ++cp;
  }
  const size_t begin = i;
  size_t taken = 0;
  while (i < s.size() && taken < countCp) {
    detail::DecodeAt(s, i);
    ++taken;
  }
  return std::string(s.substr(begin, i - begin));
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Invalid values are encoded as U+FFFD, so the output is always valid UTF-8.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8FromCodePoint(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  // A UTF-16 string never has more units than the UTF-8 text has bytes, so this reservation is
  // enough.
  out.reserve(s.size());
  ForEachCodePoint(s, [&out](char32_t cp) {
    // Values above the BMP become a surrogate pair. For U+1F600, 0xF600 splits into 0xD83D and
    // 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Only a high surrogate directly followed by a low surrogate is combined; anything else is
    // encoded alone.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else if (b < 0xA0) AppendUtf8(out, kCp1252High[b - 0x80]);
    else AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  ForEachCodePoint(s, [&out](char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      return;
    }
    // A reverse lookup in the table: the entry at index k is written back as byte 0x80 + k, so
    // each table byte round-trips.
    for (size_t k = 0; k < kCp1252High.size(); ++k) {
      if (kCp1252High[k] == cp) {
        out += static_cast<char>(0x80 + k);
        return;
      }
    }
    out += '?';
  });
  return out;
}

std::string Utf8ToLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  ForEachCodePoint(s, [&out](char32_t cp) { AppendUtf8(out, ToLowerCp(cp)); });
  return out;
}

std::string Utf8ToUpper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  ForEachCodePoint(s, [&out](char32_t cp) { AppendUtf8(out, ToUpperCp(cp)); });
  return out;
}

// The comparison ends at the end of the shorter string and is equal only when both ends are
// reached together.
bool Utf8SameText(std::string_view a, std::string_view b) {
  size_t ia = 0, ib = 0;
  while (ia < a.size() && ib < b.size()) {
    if (ToLowerCp(detail::DecodeAt(a, ia)) != ToLowerCp(detail::DecodeAt(b, ib))) return false;
  }
  return ia == a.size() && ib == b.size();
}

}  // namespace vorn
