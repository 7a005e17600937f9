/*
 * Keeps an INI file as blocks of lines, where each block is a section header and the lines up to
 * the next header, and a headerless first block holds the lines before any header. Every line
 * keeps its own text and line end, so UpdateFile writes untouched lines back byte for byte. A hash
 * index maps the folded section and key to the first line holding that key. Reads go through this
 * index. WriteString patches the index for its single insert, while EraseSection and DeleteKey
 * rebuild it because they shift positions.
 */
#include "common/IniFile.h"

#include <charconv>
#include <unordered_set>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/Utf8.h"

namespace vorn {

namespace {

constexpr const char* kUnit = "IniFile";

// Control bytes count as blanks too, while UTF-8 lead and trail bytes are 0x80 or above and are
// never trimmed.
std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string Fold(std::string_view s) { return Utf8ToLower(s); }

// The '\n' keeps pairs apart that plain joining would merge, such as "ab"+"c" and "a"+"bc". Parsed
// names never hold '\n', and WriteString refuses one.
std::string IndexKey(std::string_view section, std::string_view key) {
  return Fold(section) + '\n' + Fold(key);
}

// The name of a "[name]" line; false for any other line.
bool SectionName(std::string_view line, std::string& name) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  const auto close = t.find(']');
  if (close == std::string_view::npos) return false;
  // Text after the first ']' is dropped, so "[a] x" is section "a", and "[]" gives a section with
  // an empty name.
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key of a "key=value" line; empty for comments and other lines.
std::string KeyOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return std::string();
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::string();
  return std::string(Trim(t.substr(0, eq)));
}

// Expects a line that KeyOf found an '=' in. The value is everything after the first '=', trimmed.
std::string_view ValueOf(std::string_view line) {
  const auto eq = line.find('=');
  return Trim(line.substr(eq + 1));
}

// A line break starts another line, a NUL makes the whole file no text, and
// bytes that are no UTF-8 make it read back as Windows-1252.
bool BreaksTheFile(const std::string& s) {
  // The length of 3 puts the NUL into the set; a plain literal would end at it.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos || !IsValidUtf8(s);
}

}  // namespace

TIniFile::TIniFile(std::string path) : fPath(std::move(path)) {
  std::string text;
  if (FileExists(fPath) || DirectoryExists(fPath)) text = DecodeText(ReadFileBytes(fPath), fEncoding, fPath);
  parse(text);
}

void TIniFile::parse(const std::string& text) {
  // Block 0 always exists, so fBlocks.back() below is valid even for an empty file.
  fBlocks.assign(1, Block{});
  bool eolSeen = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    Line line;
    if (end == std::string::npos) {
      line.text = text.substr(start);
      start = text.size();
    } else {
      // CR LF counts as one line end, while a lone CR or LF ends a line by itself: "a\n\r" gives
      // line "a" with "\n" and then an empty line with "\r".
      const size_t eolLen = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
      line.text = text.substr(start, end - start);
      line.eol = text.substr(end, eolLen);
      start = end + eolLen;
      if (!eolSeen) {
        fEol = line.eol;
        eolSeen = true;
      }
    }
    std::string name;
    if (SectionName(line.text, name)) {
      // The header line itself is pushed into the new block just below, so it is always that
      // block's first line. Lines before any header never get a key and cannot be found.
      fBlocks.push_back(Block{name, true, {}});
    } else if (fBlocks.back().hasHeader) {
      line.key = KeyOf(line.text);
    }
    fBlocks.back().lines.push_back(std::move(line));
  }
  reindex();
}

void TIniFile::reindex() {
  fKeyIndex.clear();
  for (size_t b = 0; b < fBlocks.size(); ++b) {
    const Block& block = fBlocks[b];
    for (size_t l = 0; l < block.lines.size(); ++l)
      if (!block.lines[l].key.empty()) fKeyIndex.try_emplace(IndexKey(block.name, block.lines[l].key), Where{b, l});
  }
}

const TIniFile::Line* TIniFile::findKey(const std::string& section, const std::string& key) const {
  const auto it = fKeyIndex.find(IndexKey(section, key));
  if (it == fKeyIndex.end()) return nullptr;
  return &fBlocks[it->second.block].lines[it->second.line];
}

std::vector<std::string> TIniFile::Sections() const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const Block& block : fBlocks)
    if (block.hasHeader && seen.insert(Fold(block.name)).second) out.push_back(block.name);
  return out;
}

std::vector<std::string> TIniFile::Keys(const std::string& section) const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const Block& block : fBlocks) {
    // A section that appears more than once in the file is merged here, in file order.
    if (!block.hasHeader || !Utf8SameText(block.name, section)) continue;
    for (const Line& line : block.lines)
      if (!line.key.empty() && seen.insert(Fold(line.key)).second) out.push_back(line.key);
  }
  return out;
}

bool TIniFile::SectionExists(const std::string& section) const {
  for (const Block& block : fBlocks)
    if (block.hasHeader && Utf8SameText(block.name, section)) return true;
  return false;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  return findKey(section, key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def,
                                 bool stripQuotes) const {
  const Line* line = findKey(section, key);
  if (!line) return def;
  std::string_view value = ValueOf(line->text);
  // Quotes are tested after trimming: ` "a b" ` reads back as a b.
  if (stripQuotes && value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const std::string text = ReadString(section, key, "");
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The sign comes before the prefix: "-0x10" and "-$10" both give -16.
  if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  } else if (s.starts_with("$")) {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return def;
  // Unsigned, so a second sign is no number.
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return def;
  // The bound allows one more when negative: "-2147483648" gives INT_MIN, while "2147483648" gives
  // def.
  if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return def;
  return negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  const std::string text = ReadString(section, key, "");
  double v = 0;
  // from_chars ignores the locale and reads '.' only. It also rejects a leading '+', so "+1.5"
  // gives def.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return def;
  return v;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // Anything that would read back as another line, section or key is refused.
  if (Trim(key).empty() || Trim(key) != key || key.find('=') != std::string::npos || key.front() == '[' ||
      key.front() == ';' || key.front() == '#' || BreaksTheFile(key))
    AssertFail("TIniFile: invalid key \"" + key + "\"", kUnit);
  if (BreaksTheFile(section) || section.find(']') != std::string::npos || Trim(section) != section)
    AssertFail("TIniFile: invalid section \"" + section + "\"", kUnit);
  if (BreaksTheFile(value))
    AssertFail("TIniFile: value of " + key + " holds a line break, a NUL or bytes that are no UTF-8", kUnit);

  // Only the text is rewritten, keeping the line end and the key as it appears in the file:
  // writing "foo" over "Foo=1" leaves "Foo=2".
  const auto it = fKeyIndex.find(IndexKey(section, key));
  if (it != fKeyIndex.end()) {
    Line& line = fBlocks[it->second.block].lines[it->second.line];
    line.text = line.key + "=" + value;
    return;
  }
  size_t b = 0;
  while (b < fBlocks.size() && !(fBlocks[b].hasHeader && Utf8SameText(fBlocks[b].name, section))) ++b;
  if (b == fBlocks.size()) {
    Block& last = fBlocks.back();
    if (!last.lines.empty()) {
      Line& tail = last.lines.back();
      if (tail.eol.empty()) tail.eol = fEol;  // a last line without its line end
      // A blank line separates the new section from a non-blank last line.
      if (!Trim(tail.text).empty()) last.lines.push_back(Line{"", fEol, ""});
    }
    fBlocks.push_back(Block{section, true, {Line{"[" + section + "]", fEol, ""}}});
  }
  // After the section's last non-blank line, so blank separators stay before the next section.
  auto& lines = fBlocks[b].lines;
  // pos stays above 0 so the header (index 0) stays first; for [header, "a=1", "", ""] pos is 2.
  size_t pos = lines.size();
  while (pos > 1 && Trim(lines[pos - 1].text).empty()) --pos;
  // Only a line that was the file's last line can lack a line end here.
  if (lines[pos - 1].eol.empty()) lines[pos - 1].eol = fEol;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos), Line{key + "=" + value, fEol, key});
  // Only blank, keyless lines follow pos in this block, and other blocks keep their numbers, so no
  // other index entry needs to shift.
  fKeyIndex.try_emplace(IndexKey(section, key), Where{b, pos});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::EraseSection(const std::string& section) {
  // Removes every block of the section, header included; block numbers shift, hence the full
  // reindex.
  std::erase_if(fBlocks, [&](const Block& block) { return block.hasHeader && Utf8SameText(block.name, section); });
  reindex();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  for (Block& block : fBlocks)
    if (block.hasHeader && Utf8SameText(block.name, section))
      std::erase_if(block.lines, [&](const Line& line) { return !line.key.empty() && Utf8SameText(line.key, key); });
  reindex();
}

void TIniFile::UpdateFile() const {
  std::string text;
  for (const Block& block : fBlocks)
    for (const Line& line : block.lines) {
      text += line.text;
      text += line.eol;
    }
  // EncodingFor gets the encoding found on load, so the file keeps it unless the text needs
  // another.
  WriteFileAtomic(fPath, EncodeText(text, EncodingFor(text, fEncoding)));
}

}  // namespace vorn
