// The expansions of the chord lists that are no text: punctuation marks the
// engine types with the text model's spacing, and the switch to Completion
// Mode.
#pragma once
#include <string>

namespace vorn {

inline constexpr const char* CompletionToken = "%COMPLETION%";

enum class TTokenCall { None, Punct, EndSentence };

struct TPunctuationToken {
  const char* name;
  bool ignoreCase;
  char typed;
  TTokenCall call;   // what the text model decides about the blanks around it
  bool blankAfter;
  const char* shown;  // in a hint
};

// nullptr when the expansion is no punctuation token.
const TPunctuationToken* FindPunctuationToken(const std::string& expansion);

}  // namespace vorn
