// Decides from the foreground window's title whether a password is being
// typed, with a Perl-compatible pattern the user may replace.
#pragma once
#include <memory>
#include <string>

namespace vorn {

extern const char* const DefaultPasswordTitleRegex;

struct TCompiledRegex;

class TPasswordGuard {
public:
  TPasswordGuard();
  ~TPasswordGuard();
  TPasswordGuard(const TPasswordGuard&) = delete;
  TPasswordGuard& operator=(const TPasswordGuard&) = delete;

  // Whether title matches the user's pattern (the default one when it is
  // empty), searched anywhere. An invalid pattern is reported once through
  // the error box and the default pattern stands in until the setting changes.
  bool TitleMatches(const std::string& userPattern, const std::string& title);

private:
  std::unique_ptr<TCompiledRegex> fDefault, fUser;
  std::string fUserPattern;
  bool fUserChecked = false;
};

}  // namespace vorn
