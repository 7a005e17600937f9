#include "engine/PasswordGuard.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/Utf8.h"

namespace vorn {

// Any case: Linux prompts title themselves "[sudo] password", "Unlock
// Keyring", "Authentication Required", "Enter passphrase", "Enter PIN".
const char* const DefaultPasswordTitleRegex =
    "(?i)password|passphrase|log ?in|sign ?in|windows security|authenticat|unlock|keyring|\\bsudo\\b|\\bpin\\b";

struct TCompiledRegex {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  pcre2_match_context* context = nullptr;
  ~TCompiledRegex() {
    pcre2_match_context_free(context);
    pcre2_match_data_free(match);
    pcre2_code_free(code);
  }
};

namespace {

// Titles are judged at every key: a pattern that backtracks without end must
// give up soon (and then counts as a match).
constexpr uint32_t kMatchLimit = 100000;

std::unique_ptr<TCompiledRegex> Compile(const std::string& pattern, std::string& error) {
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                 PCRE2_UTF, &code, &offset, nullptr);
  if (!re) {
    PCRE2_UCHAR buf[256];
    pcre2_get_error_message(code, buf, sizeof buf);
    error = std::string(reinterpret_cast<char*>(buf)) + " at offset " + std::to_string(offset);
    return nullptr;
  }
  auto c = std::make_unique<TCompiledRegex>();
  c->code = re;
  c->match = pcre2_match_data_create_from_pattern(re, nullptr);
  c->context = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(c->context, kMatchLimit);
  return c;
}

// Titles come from other programs and may hold invalid UTF-8; the matcher
// runs in UTF mode, so bad bytes become U+FFFD first.
bool Search(const TCompiledRegex& re, const std::string& title) {
  std::string valid;
  const std::string* text = &title;
  if (!IsValidUtf8(title)) {
    ForEachCodePoint(title, [&](char32_t c) { valid += Utf8FromCodePoint(c); });
    text = &valid;
  }
  const int rc = pcre2_match(re.code, reinterpret_cast<PCRE2_SPTR>(text->data()), text->size(), 0, 0, re.match,
                             re.context);
  return rc != PCRE2_ERROR_NOMATCH;  // an error is a match: better off than typing into a prompt
}

}  // namespace

std::string PasswordPatternError(const std::string& pattern) {
  std::string error;
  Compile(pattern, error);
  return error;
}

TPasswordGuard::TPasswordGuard() {
  std::string error;
  fDefault = Compile(DefaultPasswordTitleRegex, error);
  VORN_ASSERT(fDefault != nullptr, "PasswordGuard");
}

TPasswordGuard::~TPasswordGuard() = default;

bool TPasswordGuard::TitleMatches(const std::string& userPattern, const std::string& title) {
  if (userPattern.empty()) return Search(*fDefault, title);
  if (!fUserChecked || userPattern != fUserPattern) {
    fUserPattern = userPattern;
    fUserChecked = true;
    std::string error;
    fUser = Compile(userPattern, error);
    if (!fUser)
      DebugLog("Password title pattern not valid (" + error + "): the built-in one stands in", logcat::Decisions);
  }
  return Search(fUser ? *fUser : *fDefault, title);
}

}  // namespace vorn
