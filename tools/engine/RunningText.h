// Plain English text as the measures read it.
#pragma once
#include <string>
#include <vector>

namespace vorn {

// The file's text with every run of blanks, tabs and line ends made one
// blank, none at either end (one sentence a line reads as running text).
std::string ReadRunningText(const std::string& path);

struct TTextWord {
  size_t start = 0;            // byte offset in the text
  std::string word;            // letters, and apostrophes between them
  bool sentenceStart = false;  // first word of the text or after . ! ? (quotes and brackets between)
  bool touchesDigit = false;   // part of a number or a name ("5th", "x86"): no running word
};
std::vector<TTextWord> WordsOf(const std::string& text);

}  // namespace vorn
