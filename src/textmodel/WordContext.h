// The two words before the caret as the context model reads them: lower-case
// words, "<s>" at a sentence start, "<p>" after a clause break (comma, semicolon,
// colon, dash). The rules are those the model was built with (tools/vornbuild/texts.py).
#pragma once
#include <string>
#include <string_view>

namespace vorn {

struct TWordContext {
  std::string before = "<s>", last = "<s>";
  bool operator==(const TWordContext&) const = default;
};

// last: the word before the caret as the engine keeps it (with the marks typed
// after it); beforeLast: the one before that. Empty words are a text's start.
TWordContext WordContextOf(std::string_view last, std::string_view beforeLast);

// The word itself without the marks around it, as typed (empty when it has none).
std::string WordCore(std::string_view typed);

}  // namespace vorn
