// Decides from the foreground window's title whether a password is being
// typed, with a Perl-compatible pattern the user may replace.
#pragma once
#include <memory>
#include <string>

namespace vorn {

extern const char* const DefaultPasswordTitleRegex;

struct TCompiledRegex;

// Why pattern is not a usable title pattern; empty when it is.
std::string PasswordPatternError(const std::string& pattern);

class TPasswordGuard {
public:
  TPasswordGuard();
  ~TPasswordGuard();
  TPasswordGuard(const TPasswordGuard&) = delete;
  TPasswordGuard& operator=(const TPasswordGuard&) = delete;

  // Whether title matches the user's pattern (the default one when it is
  // empty or invalid: the options page shows why), searched anywhere. A
  // match that fails (a match limit reached) counts as a match.
  bool TitleMatches(const std::string& userPattern, const std::string& title);

private:
  std::unique_ptr<TCompiledRegex> fDefault, fUser;
  std::string fUserPattern;
  bool fUserChecked = false;
};

}  // namespace vorn
