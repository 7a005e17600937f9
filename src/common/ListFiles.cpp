#include "common/ListFiles.h"

#include <algorithm>
#include <vector>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/Utf8.h"

namespace vorn {

namespace {

// Whitespace and control characters, as the line rules trim them.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsTrimmed(s[b])) ++b;
  while (e > b && IsTrimmed(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Applies the line rules to one line in place; an empty result drops the line.
// Works on the line's own buffer: loading a big list allocates nothing here.
void CleanLine(std::string& s) {
  size_t w = 0;
  const size_t n = s.size();
  for (size_t r = 0; r < n; ++r) {
    const char c = s[r];
    if (c == '\t') continue;
    if (c == '\r' && r + 1 < n && s[r + 1] == '\n') continue;  // CR LF -> LF
    s[w++] = c;
  }
  s.resize(w);
  const auto comment = s.find("// ");
  if (comment != std::string::npos) s.resize(comment);
  size_t e = s.size();
  while (e > 0 && IsTrimmed(s[e - 1])) --e;
  s.resize(e);
  size_t b = 0;
  while (b < e && IsTrimmed(s[b])) ++b;
  s.erase(0, b);
  // "//" with blanks around it is a comment line just as much as "//" alone.
  if (s == "//") s.clear();
}

// A line is quoted in full unless it is long enough to drown the message.
std::string Quote(const std::string& line) {
  constexpr size_t kMax = 80;
  if (Utf8Length(line) <= kMax) return "\"" + line + "\"";
  return "\"" + Utf8Substr(line, 0, kMax) + "...\"";
}

std::string InFile(const std::string& fileName) {
  return fileName.empty() ? std::string() : " in '" + fileName + "'";
}

}  // namespace

void AddPipeLine(TPipeHash& hash, const std::string& line, const std::string& fileName) {
  const auto bar = line.find('|');
  if (bar == std::string::npos)
    throw EDataErr("Error in data - line without '|'" + InFile(fileName) + ": " + Quote(line));
  const std::string_view name(line.data(), bar);
  if (Trim(name).empty())
    throw EDataErr("Error in data - line with a blank name" + InFile(fileName) + ": " + Quote(line));
  auto [it, added] = hash.try_emplace(std::string(name), line, bar + 1);
  if (!added) throw EDataErr("Error in data - duplicate: " + it->first);
}

void clean_list(TStringList& list) {
  size_t kept = 0;
  for (auto& line : list.lines) {
    CleanLine(line);
    if (!line.empty()) {
      if (&list.lines[kept] != &line) list.lines[kept] = std::move(line);
      ++kept;
    }
  }
  list.lines.resize(kept);
  list.nameValueSeparator = '|';
}

void BuildPipeHash(TPipeHash& hash, const TStringList& list, bool clearFirst) {
  if (clearFirst) hash.clear();
  hash.reserve(hash.size() + list.lines.size());
  for (const auto& line : list.lines) AddPipeLine(hash, line, list.fileName);
}

void load_pipe_hash(const std::string& path, TPipeHash& hash) {
  // The same rules as loading a string list, cleaning it and building the
  // hash, without holding the whole list in between.
  TTextEncoding found;
  const std::string text = DecodeText(ReadFileBytes(path), found, path);
  hash.clear();
  hash.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::string line;
  ForEachLine(text, [&](std::string_view raw) {
    line.assign(raw);
    CleanLine(line);
    if (!line.empty()) AddPipeLine(hash, line, path);
  });
}

void load_pipe_file(const std::string& path, TPipeHash& hash, bool caseSensitive) {
  std::string text = ReadFileBytes(path);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  ForEachLine(text, [&](std::string_view line) {
    if (line.find("//") != std::string_view::npos) return;
    const auto bar = line.find('|');
    if (bar == std::string_view::npos || bar == 0) return;
    std::string key(line.substr(0, bar));
    if (!caseSensitive) key = Utf8ToLower(key);
    hash.try_emplace(std::move(key), Trim(line.substr(bar + 1)));
  });
}

void save_pipe_hash(const TPipeHash& hash, const std::string& path, const TKeyComparer& comparer,
                    bool nameFirst, const std::string& header) {
  std::vector<const TPipeHash::value_type*> pairs;
  pairs.reserve(hash.size());
  for (const auto& kv : hash) pairs.push_back(&kv);
  if (comparer)
    std::sort(pairs.begin(), pairs.end(), [&](const auto* a, const auto* b) { return comparer(a->first, b->first); });
  std::string out = header + "\r\n";
  for (const auto* kv : pairs) {
    out += nameFirst ? kv->first : kv->second;
    out += '|';
    out += nameFirst ? kv->second : kv->first;
    out += "\r\n";
  }
  WriteFileAtomic(path, out);
}

void append_line(const std::string& path, const std::string& text) {
  const std::string bytes = ReadFileBytes(path);
  TTextEncoding enc;
  const std::string existing = DecodeText(bytes, enc, path);
  // A last line without its line end would swallow the new line.
  const bool needBreak = !existing.empty() && existing.back() != '\n' && existing.back() != '\r';
  const std::string addition = (needBreak ? "\r\n" : "") + text + "\r\n";
  if (EncodingFor(addition, enc) != enc) {
    // The 8-bit file cannot hold the new text: rewrite it whole as UTF-8.
    WriteFileAtomic(path, existing + addition);
    return;
  }
  std::string encoded = EncodeText(addition, enc);
  if (enc == TTextEncoding::Utf8Bom) encoded.erase(0, 3);
  else if (enc == TTextEncoding::Utf16LE || enc == TTextEncoding::Utf16BE) encoded.erase(0, 2);
  AppendFileBytes(path, encoded);
}

}  // namespace vorn
