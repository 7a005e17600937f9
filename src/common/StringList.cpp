/*
 * Turns file bytes into UTF-8 lines and back. DecodeText picks the encoding by byte-order mark,
 * then by valid UTF-8, then falls back to Windows-1252, and LoadFromFile splits the result into
 * lines. SaveToFile ends each line with CR LF, encodes the text in the loaded encoding when that
 * encoding can hold it, and writes atomically. Name lookups on TStringList scan the lines in order
 * and split each one at its first separator.
 */
#include "common/StringList.h"

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/Utf8.h"

namespace vorn {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

[[noreturn]] void BadText(const std::string& path, const std::string& reason) {
  throw EDataErr("Error in data - '" + (path.empty() ? std::string("(text)") : path) + "' " + reason);
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian, const std::string& path) {
  if (bytes.size() % 2 != 0) BadText(path, "is not valid UTF-16: its length is an odd number of bytes");
  std::string out;
  out.reserve(bytes.size() / 2);
  const size_t n = bytes.size() / 2;
  auto unit = [&](size_t k) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    // Big-endian puts the first byte high; bytes 41 00 read little-endian give 0x0041, 'A'.
    return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
  };
  for (size_t k = 0; k < n; ++k) {
    char32_t c = unit(k);
    if (c >= 0xD800 && c <= 0xDFFF) {
      // A high surrogate at the very end pairs with 0, which the range test below rejects.
      const char32_t low = k + 1 < n ? unit(k + 1) : 0;
      if (c > 0xDBFF || low < 0xDC00 || low > 0xDFFF)
        BadText(path, "is not valid UTF-16: unpaired surrogate at byte " + std::to_string(2 * k));
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      // The low unit is consumed together with its high one.
      ++k;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Each UTF-16 code unit goes out as two bytes, high byte first when bigEndian.
void AppendUtf16(std::string& out, std::string_view utf8, bool bigEndian) {
  for (char16_t u : Utf8ToUtf16(utf8)) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    if (bigEndian) { out += hi; out += lo; }
    else { out += lo; out += hi; }
  }
}

bool SameName(const std::string& a, const std::string& b, bool caseSensitive) {
  return caseSensitive ? a == b : Utf8SameText(a, b);
}

}  // namespace

std::string DecodeText(const std::string& bytes, TTextEncoding& found, const std::string& pathForErrors) {
  std::string_view b(bytes);
  std::string text;
  if (b.starts_with(kUtf8Bom)) {
    found = TTextEncoding::Utf8Bom;
    text.assign(b.substr(kUtf8Bom.size()));
    if (!IsValidUtf8(text)) BadText(pathForErrors, "starts with a UTF-8 byte-order mark but is not valid UTF-8");
  } else if (b.starts_with(kUtf16LEBom)) {
    found = TTextEncoding::Utf16LE;
    text = DecodeUtf16(b.substr(2), false, pathForErrors);
  } else if (b.starts_with(kUtf16BEBom)) {
    found = TTextEncoding::Utf16BE;
    text = DecodeUtf16(b.substr(2), true, pathForErrors);
  } else if (IsValidUtf8(b)) {
    found = TTextEncoding::Utf8;
    text = bytes;
  } else {
    found = TTextEncoding::Cp1252;
    text = Cp1252ToUtf8(b);
  }
  // The NUL test runs on the decoded text, whatever encoding was found.
  if (text.find('\0') != std::string::npos) BadText(pathForErrors, "is not a text file (it contains NUL characters)");
  return text;
}

std::string EncodeText(const std::string& utf8, TTextEncoding enc) {
  std::string out;
  switch (enc) {
    case TTextEncoding::Utf8:
      return utf8;
    case TTextEncoding::Utf8Bom:
      out.reserve(utf8.size() + 3);
      out.append(kUtf8Bom);
      out.append(utf8);
      return out;
    case TTextEncoding::Utf16LE:
      out.append(kUtf16LEBom);
      AppendUtf16(out, utf8, false);
      return out;
    case TTextEncoding::Utf16BE:
      out.append(kUtf16BEBom);
      AppendUtf16(out, utf8, true);
      return out;
    case TTextEncoding::Cp1252:
      return Utf8ToCp1252(utf8);
  }
  // Reached only by a value outside the enumerators; the text is then returned unencoded.
  return utf8;
}

// Tests Windows-1252 by a round trip: text it cannot hold does not come back unchanged, and is
// then written as UTF-8 instead.
TTextEncoding EncodingFor(const std::string& utf8, TTextEncoding preferred) {
  // UTF-8 without a byte-order mark is what the loader falls back on reading.
  if (preferred == TTextEncoding::Cp1252 && Cp1252ToUtf8(Utf8ToCp1252(utf8)) != utf8) return TTextEncoding::Utf8;
  return preferred;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> out;
  ForEachLine(text, [&out](std::string_view line) { out.emplace_back(line); });
  return out;
}

std::string TStringList::Names(size_t i) const {
  const std::string& s = lines[i];
  // Splits at the first separator, so with '=' the line a=b=c has name a and value b=c.
  const auto p = s.find(nameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(size_t i) const {
  const std::string& s = lines[i];
  const auto p = s.find(nameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// The first line whose name matches wins; lines without a separator never match, and -1 means
// none.
int TStringList::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto p = lines[i].find(nameValueSeparator);
    if (p != std::string::npos && SameName(lines[i].substr(0, p), name, caseSensitive))
      return static_cast<int>(i);
  }
  return -1;
}

int TStringList::IndexOf(const std::string& s) const {
  for (size_t i = 0; i < lines.size(); ++i)
    if (SameName(lines[i], s, caseSensitive)) return static_cast<int>(i);
  return -1;
}

std::string TStringList::Values(const std::string& name) const {
  const int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(static_cast<size_t>(i));
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
  const int i = IndexOfName(name);
  // Only the first matching line is replaced or removed.
  if (value.empty()) {
    if (i >= 0) lines.erase(lines.begin() + i);
    return;
  }
  std::string line = name + nameValueSeparator + value;
  if (i >= 0) lines[static_cast<size_t>(i)] = std::move(line);
  else lines.push_back(std::move(line));
}

void TStringList::LoadFromFile(const std::string& path) {
  TTextEncoding found;
  const std::string text = DecodeText(ReadFileBytes(path), found, path);
  // Only a file that was read whole replaces what the list held.
  lines = SplitLines(text);
  encoding = found;
  fileName = path;
}

void TStringList::SaveToFile(const std::string& path) const {
  size_t total = 0;
  // Each line adds two bytes for its CR LF.
  for (const auto& l : lines) total += l.size() + 2;
  std::string text;
  text.reserve(total);
  for (const auto& l : lines) {
    text += l;
    // The last line ends with CR LF too; SplitLines adds no empty line for it, so a reload gives
    // back the same lines.
    text += "\r\n";
  }
  WriteFileAtomic(path, EncodeText(text, EncodingFor(text, encoding)));
}

}  // namespace vorn
