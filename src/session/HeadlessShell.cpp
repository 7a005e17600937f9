#include "session/HeadlessShell.h"

#include <stdexcept>
#include <utility>

namespace vorn {

// Installs itself as the shell while alive. The destructor clears the registration.
THeadlessShell::THeadlessShell() { SetShell(this); }

THeadlessShell::~THeadlessShell() { SetShell(nullptr); }

int THeadlessShell::MessageBox(const std::string& text, const std::string& caption, TMsgIcon icon,
                               TMsgButtons buttons) {
  // The box is recorded before it can fail.
  messages.push_back({text, caption, icon, buttons});
  // std::exchange clears the failure, so it is thrown only once and the next box answers normally.
  if (!failure.empty()) throw std::runtime_error(std::exchange(failure, std::string()));
  if (!answers.empty()) {
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // With no scripted answer left, this is Yes for a Yes/No box and OK otherwise.
  return buttons == TMsgButtons::YesNo ? mrYes : mrOK;
}

bool THeadlessShell::OpenDocument(const std::string& pathOrUrl, const std::string& workDir) {
  opened.push_back({pathOrUrl, workDir});
  return openSucceeds;
}

}  // namespace vorn
