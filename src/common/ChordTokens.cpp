/*
 * Holds a fixed table of punctuation tokens. FindPunctuationToken matches an expansion against
 * their names, case-insensitively where a token says so, and returns a pointer into that static
 * table. The pointer stays valid for the whole run. The first matching entry wins.
 */
#include "common/ChordTokens.h"

#include <strings.h>

namespace vorn {

namespace {

constexpr TPunctuationToken Tokens[] = {
    {"%COMMA%", true, ',', TTokenCall::Punct, true, "{Comma}"},
    {"%COMMA2%", true, ',', TTokenCall::Punct, true, "{Comma}"},
    {"%SEMICOLON%", false, ';', TTokenCall::Punct, true, "{Semicolon}"},
    {"%SLASH%", false, '/', TTokenCall::Punct, false, "{Slash}"},
    {"%APOSTROPHE%", false, '\'', TTokenCall::None, false, "{Apostrophe}"},
    {"%FULLSTOP%", true, '.', TTokenCall::EndSentence, true, "{Period}"},
    {"%FULLSTOP2%", true, '.', TTokenCall::EndSentence, true, "{Period}"},
};

}  // namespace

const TPunctuationToken* FindPunctuationToken(const std::string& expansion) {
  // Every name starts with '%', so other expansions are rejected without a search.
  if (expansion.empty() || expansion[0] != '%') return nullptr;
  for (const TPunctuationToken& t : Tokens)
    if (t.ignoreCase ? strcasecmp(expansion.c_str(), t.name) == 0 : expansion == t.name) return &t;
  return nullptr;
}

}  // namespace vorn
