// INI files: sections and keys compared without regard to case, values
// trimmed, unknown lines kept as they are, saved atomically.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "common/StringList.h"

namespace vorn {

class TIniFile {
public:
  // Reads path when it exists (a missing file is empty). EDataErr for a file
  // that is not text (NUL bytes, undecodable); EFileError when unreadable.
  explicit TIniFile(std::string path);

  const std::string& path() const { return fPath; }
  std::vector<std::string> Sections() const;                       // file order
  std::vector<std::string> Keys(const std::string& section) const;  // file order
  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // stripQuotes removes one pair of enclosing double quotes.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def, bool stripQuotes = false) const;
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  double ReadFloat(const std::string& section, const std::string& key, double def) const;
  // Replaces the key's line or adds it to its section (adding the section).
  // A key, section or value that would read back as other lines (line
  // breaks, '=' in a key, ']' in a section) or spoil the file (a NUL, bytes
  // that are no UTF-8) is an EAssertion.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void EraseSection(const std::string& section);
  // Removes every line of the key in the section; nothing when it is absent.
  void DeleteKey(const std::string& section, const std::string& key);
  // Writes the file (temporary file, then rename).
  void UpdateFile() const;

private:
  // One line as read, with its own line end, so untouched lines are written back byte for byte.
  struct Line {
    std::string text;
    std::string eol;
    std::string key;  // trimmed key of a "key=value" line inside a section, else empty
  };
  // A section header and the lines up to the next one; the first block holds
  // the lines before any header and has no header.
  struct Block {
    std::string name;
    bool hasHeader = false;
    std::vector<Line> lines;
  };
  struct Where { size_t block, line; };

  std::string fPath;
  TTextEncoding fEncoding = TTextEncoding::Utf8;
  std::string fEol = "\n";  // for new lines: the file's first line end
  std::vector<Block> fBlocks;
  std::unordered_map<std::string, Where> fKeyIndex;  // folded "section\nkey" -> first line

  void parse(const std::string& text);
  void reindex();
  const Line* findKey(const std::string& section, const std::string& key) const;
};

}  // namespace vorn
