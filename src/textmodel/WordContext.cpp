/*
 * Read trims a typed token and splits off its trailing marks. It strips non-word bytes from both
 * ends to get the core and flags whether the marks end a sentence or break a clause. WordContextOf
 * turns the last two tokens into the model's pair, and WordCore returns only the core.
 */
#include "textmodel/WordContext.h"


#include "common/Utf8.h"
#include "textmodel/TrimText.h"

namespace vorn {

namespace {

// A full stop after these does not end the sentence.
constexpr std::string_view kAbbreviations[] = {
    "mr", "mrs", "ms", "dr", "jr", "sr", "st", "gen", "gov", "sen", "rep", "vs", "etc", "co", "inc", "no",
    "lt", "col", "capt", "prof", "rev", "hon", "ft", "mt", "jan", "feb", "aug", "sept", "oct", "nov", "dec"};

bool IsWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as word bytes, so UTF-8 letters stay in the core.
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0x80;
}

bool IsTailMark(char c) { return std::string_view("\"')]}.,;:!?-").find(c) != std::string_view::npos; }

struct TToken {
  std::string core, word;  // as typed, lower case
  bool sentenceEnd = false, clauseBreak = false;
};

TToken Read(std::string_view typed) {
  const std::string text = TrimText(typed);
  std::string_view t = text;
  size_t tail = t.size();
  while (tail > 0 && IsTailMark(t[tail - 1])) --tail;
  const std::string_view marks = t.substr(tail);
  size_t b = 0, e = t.size();
  while (b < e && !IsWordByte(t[b])) ++b;
  while (e > b && !IsWordByte(t[e - 1])) --e;
  TToken token;
  token.core = t.substr(b, e - b);
  token.word = Utf8ToLower(token.core);
  // A dot inside the word counts as an abbreviation too, e.g. "e.g".
  bool abbreviation = token.word.find('.') != std::string::npos;
  for (std::string_view a : kAbbreviations)
    if (token.word == a) abbreviation = true;
  // Example: "end." ends a sentence, but "Dr." does not, because its marks begin with the
  // abbreviation's dot.
  token.sentenceEnd = marks.find_first_of(".?!") != std::string_view::npos && !(marks.starts_with('.') && abbreviation);
  token.clauseBreak = !token.sentenceEnd && (marks.find_first_of(",;:") != std::string_view::npos ||
                                             marks.ends_with("--") || t == "--");
  return token;
}

}  // namespace

std::string WordCore(std::string_view typed) { return Read(typed).core; }

TWordContext WordContextOf(std::string_view last, std::string_view beforeLast) {
  const TToken l = Read(last);
  // Without a usable last word, the default pair {"<s>", "<s>"} is returned.
  if (l.sentenceEnd || (l.word.empty() && !l.clauseBreak)) return {};
  // Example: "yes," gives {"yes", "<p>"}, and a lone "--" gives {"<unk>", "<p>"}.
  if (l.clauseBreak) return {l.word.empty() ? "<unk>" : l.word, "<p>"};
  const TToken b = Read(beforeLast);
  // Example: last "cat" after "end." gives {"<s>", "cat"}.
  if (b.sentenceEnd || (b.word.empty() && !b.clauseBreak)) return {"<s>", l.word};
  return {b.clauseBreak ? "<p>" : b.word, l.word};
}

}  // namespace vorn
