// A list of text lines with name-value access, read from and written to
// files in the encoding they came in.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

enum class TTextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp1252 };

class TStringList {
public:
  std::vector<std::string> lines;
  char nameValueSeparator = '=';
  bool caseSensitive = true;                     // for names and IndexOf
  TTextEncoding encoding = TTextEncoding::Utf8;  // what LoadFromFile found
  std::string fileName;                          // last file loaded, for messages

  size_t Count() const { return lines.size(); }
  const std::string& operator[](size_t i) const { return lines[i]; }
  void Add(const std::string& s) { lines.push_back(s); }
  void Clear() { lines.clear(); }

  std::string Names(size_t i) const;           // text before the separator ("" if none)
  std::string ValueFromIndex(size_t i) const;  // text after it
  int IndexOfName(const std::string& name) const;
  int IndexOf(const std::string& s) const;
  std::string Values(const std::string& name) const;
  // Sets name's value, appending a line if needed; an empty value removes the line.
  void SetValue(const std::string& name, const std::string& value);

  // Decodes by byte-order mark; without one, UTF-8 when valid, else Windows-1252.
  // Lines end at CR, LF or CR LF. Throws EFileError naming the path when it
  // cannot be read, EDataErr naming it when it is no text (NUL characters,
  // broken UTF-16, a UTF-8 mark before invalid UTF-8); the list is then unchanged.
  void LoadFromFile(const std::string& path);
  // Writes every line followed by CR LF in `encoding`, atomically (as UTF-8
  // when Windows-1252 cannot hold the text).
  void SaveToFile(const std::string& path) const;
};

// Decodes file bytes as LoadFromFile does and reports the encoding found.
std::string DecodeText(const std::string& bytes, TTextEncoding& found, const std::string& pathForErrors);
std::string EncodeText(const std::string& utf8, TTextEncoding enc);
// The encoding to write text in: preferred, unless that is Windows-1252 and
// the text holds characters it lacks; then UTF-8, so nothing is lost.
TTextEncoding EncodingFor(const std::string& utf8, TTextEncoding preferred);
// Lines ending at CR, LF or CR LF; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// Calls f(std::string_view line) for each line as SplitLines finds them.
template <class F> void ForEachLine(std::string_view text, F&& f) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* e = p;
    while (e < end && *e != '\n' && *e != '\r') ++e;
    f(std::string_view(p, static_cast<size_t>(e - p)));
    if (e == end) return;
    p = e + ((*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1);
  }
}

}  // namespace vorn
