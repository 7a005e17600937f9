#include "session/HeadlessTextOutput.h"

#include "common/Utf8.h"
#include "keys/VirtualKeys.h"

namespace vorn {

namespace {
constexpr uint32_t kBackspaceScanCode = 14;  // its key code on a PC keyboard
}

std::string THeadlessTextOutput::SendInputText(const std::string& text, bool asVirtualKeys) {
  sent.push_back({text, asVirtualKeys});
  std::string missing;
  ForEachCodePoint(text, [&](char32_t c) {
    if (lacking.find(c) != std::u32string::npos) {
      AppendUtf8(missing, c);
      return;
    }
    if (c != '\b') {
      AppendUtf8(appText, c == '\r' ? U'\n' : c);  // the Return key gives a new line, as the real one does
      return;
    }
    bool swallowed = false;
    if (backspacesComeBack) {
      swallowed = keys->KeyHeard(THeardKey{vk::Back, kBackspaceScanCode, false});
      keys->KeyHeard(THeardKey{vk::Back, kBackspaceScanCode, true});
    }
    if (!swallowed) Utf8DropLast(appText);
  });
  return missing;
}

}  // namespace vorn
