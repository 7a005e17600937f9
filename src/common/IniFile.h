// INI files: sections and keys compared without regard to case, values
// trimmed, unknown lines kept as they are, saved atomically.
#pragma once
#include <string>
#include <vector>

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
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void EraseSection(const std::string& section);
  // Writes the file (temporary file, then rename).
  void UpdateFile() const;

private:
  struct Line { std::string text; std::string section; std::string key; bool isKey = false; };
  std::string fPath;
  std::vector<Line> fLines;
  int findKey(const std::string& section, const std::string& key) const;
};

}  // namespace vorn
