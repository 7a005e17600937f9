/*
 * Turns a file into running text and splits it into words by a single byte scan. Only ASCII
 * letters make words, so any other byte counts as punctuation.
 */
#include "RunningText.h"

#include <stdexcept>

#include "common/FileUtil.h"

namespace vorn {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ReadRunningText(const std::string& path) {
  const std::string raw = ReadFileBytes(path);
  std::string text;
  bool blank = false;
  for (char c : raw) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // Blanks before any text are dropped, and a blank is only written before the next character,
      // so "  a \n b " becomes "a b".
      blank = !text.empty();
      continue;
    }
    if (blank) text += ' ';
    blank = false;
    text += c;
  }
  return text;
}

std::vector<TTextWord> WordsOf(const std::string& text) {
  std::vector<TTextWord> words;
  bool sentenceStart = true;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (!IsLetter(c)) {
      if (c == '.' || c == '!' || c == '?') sentenceStart = true;
      else if (c != ' ' && c != '"' && c != '\'' && c != '(' && c != ')') sentenceStart = false;
      ++i;
      continue;
    }
    size_t end = i;
    // An apostrophe stays in the word only with a letter on each side: "don't" is one word, while
    // "dogs'" stops before the apostrophe.
    while (end < text.size() && (IsLetter(text[end]) || (text[end] == '\'' && end + 1 < text.size() && IsLetter(text[end + 1]))))
      ++end;
    const bool touchesDigit = (i > 0 && IsDigit(text[i - 1])) || (end < text.size() && IsDigit(text[end]));
    words.push_back({i, text.substr(i, end - i), sentenceStart, touchesDigit});
    sentenceStart = false;
    i = end;
  }
  return words;
}

}  // namespace vorn
