/*
 * Maps WarnBox's kind codes to shell buttons and shows warning, information and error boxes
 * through whichever shell is installed, returning its answer.
 */
#include "common/MessageBoxes.h"

#include "common/Errors.h"
#include "common/Shell.h"

namespace vorn {

namespace {

constexpr const char* kUnit = "MessageBoxes";

}  // namespace

int WarnBox(const std::string& text, const std::string& caption, int kind) {
  TMsgButtons buttons;
  // Any kind but 0, 1 and 4, such as 2, reaches the assertion.
  switch (kind) {
    case 0: buttons = TMsgButtons::OK; break;
    case 1: buttons = TMsgButtons::OKCancel; break;
    case 4:  // Yes and No: only a plain box with a caption offers them
      if (caption.empty()) AssertFail("WarnBox: kind 4 needs a caption", kUnit);
      buttons = TMsgButtons::YesNo;
      break;
    default:
      AssertFail("WarnBox: unknown kind " + std::to_string(kind), kUnit);
  }
  return Shell().MessageBox(text, caption, TMsgIcon::Warning, buttons);
}

void InfoBox(const std::string& text) {
  // The answer is dropped, since an OK box offers only one.
  Shell().MessageBox(text, "", TMsgIcon::Information, TMsgButtons::OK);
}

int ErrorBox(const std::string& text) {
  return Shell().MessageBox(text, "", TMsgIcon::Error, TMsgButtons::OK);
}

}  // namespace vorn
