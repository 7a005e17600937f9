#include "engine/PasswordGuard.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "common/ComplUtils.h"
#include "common/Errors.h"
#include "common/Utf8.h"

namespace vorn {

const char* const DefaultPasswordTitleRegex =
    "((P|p)assword)|(Log ?(I|i)n)|((S|s)ign ?(I|i)n)|(Windows Security)";

struct TCompiledRegex {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  ~TCompiledRegex() {
    pcre2_match_data_free(match);
    pcre2_code_free(code);
  }
};

namespace {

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
  return pcre2_match(re.code, reinterpret_cast<PCRE2_SPTR>(text->data()), text->size(), 0, 0,
                     re.match, nullptr) >= 0;
}

}  // namespace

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
      ErrorBox("The password window pattern \"" + userPattern +
               "\" is not a valid regular expression (" + error +
               "). Vorn uses its built-in pattern until the setting is corrected.");
  }
  return Search(fUser ? *fUser : *fDefault, title);
}

}  // namespace vorn
