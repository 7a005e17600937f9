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

// The line rules of one list line; returns the text to keep ("" drops it).
std::string CleanLine(const std::string& line) {
  std::string s;
  s.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') continue;
    if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') continue;  // CR LF -> LF
    s += c;
  }
  const auto comment = s.find("// ");
  if (comment != std::string::npos) s.resize(comment);
  // "//" with blanks around it is a comment line just as much as "//" alone.
  const std::string_view kept = Trim(s);
  return kept == "//" ? std::string() : std::string(kept);
}

// A line is quoted in full unless it is long enough to drown the message.
std::string Quote(const std::string& line) {
  constexpr size_t kMax = 80;
  if (Utf8Length(line) <= kMax) return "\"" + line + "\"";
  return "\"" + Utf8Substr(line, 0, kMax) + "...\"";
}

std::string InFile(const TStringList& list) {
  return list.fileName.empty() ? std::string() : " in '" + list.fileName + "'";
}

}  // namespace

void clean_list(TStringList& list) {
  std::vector<std::string> kept;
  kept.reserve(list.lines.size());
  for (const auto& line : list.lines) {
    std::string s = CleanLine(line);
    if (!s.empty()) kept.push_back(std::move(s));
  }
  list.lines = std::move(kept);
  list.nameValueSeparator = '|';
}

void BuildPipeHash(TPipeHash& hash, const TStringList& list, bool clearFirst) {
  if (clearFirst) hash.clear();
  hash.reserve(hash.size() + list.lines.size());
  for (const auto& line : list.lines) {
    const auto bar = line.find('|');
    if (bar == std::string::npos)
      throw EDataErr("Error in data - line without '|'" + InFile(list) + ": " + Quote(line));
    std::string name = line.substr(0, bar);
    if (Trim(name).empty())
      throw EDataErr("Error in data - line with a blank name" + InFile(list) + ": " + Quote(line));
    auto [it, added] = hash.try_emplace(std::move(name), line, bar + 1);
    if (!added) throw EDataErr("Error in data - duplicate: " + it->first);
  }
}

void load_pipe_hash(const std::string& path, TPipeHash& hash) {
  TStringList list;
  list.LoadFromFile(path);
  clean_list(list);
  BuildPipeHash(hash, list, true);
}

void load_pipe_file(const std::string& path, TPipeHash& hash, bool caseSensitive) {
  std::string text = ReadFileBytes(path);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  for (const auto& line : SplitLines(text)) {
    if (line.find("//") != std::string::npos) continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos || bar == 0) continue;
    std::string key = line.substr(0, bar);
    if (!caseSensitive) key = Utf8ToLower(key);
    hash.try_emplace(std::move(key), Trim(std::string_view(line).substr(bar + 1)));
  }
}

void save_pipe_hash(const TPipeHash& hash, const std::string& path, const TKeyComparer& comparer,
                    bool nameFirst, const std::string& header) {
  std::vector<const std::string*> keys;
  keys.reserve(hash.size());
  for (const auto& kv : hash) keys.push_back(&kv.first);
  if (comparer)
    std::sort(keys.begin(), keys.end(), [&](const std::string* a, const std::string* b) { return comparer(*a, *b); });
  std::string out = header + "\r\n";
  for (const std::string* key : keys) {
    const std::string& value = hash.at(*key);
    out += nameFirst ? *key : value;
    out += '|';
    out += nameFirst ? value : *key;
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
