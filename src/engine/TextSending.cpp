// Everything the engine produces is typed into the focused application;
// everything it takes back is taken back with backspaces.
#include "common/ComplUtils.h"
#include "common/Errors.h"
#include "common/Utf8.h"
#include "engine/VornEngine.h"
#include "textmodel/replacer.h"

namespace vorn {

void TVornEngine::SendString(const std::string& text, bool asVirtualKeys) {
  if (text.empty()) return;
  if (LogWants(15)) {
    if (asVirtualKeys)
      DebugLogF(15, "SendString: %d", static_cast<int>(static_cast<unsigned char>(text[0])));
    else
      DebugLog("SendString: \"" + text + "\"", 15);
  }
  if (!ftesting) fPorts.output->SendInputText(text, asVirtualKeys);
  char32_t last = Utf8LastCodePoint(text);
  fReplacer->lastChar(last > 0xFFFF ? char16_t(0xFFFD) : static_cast<char16_t>(last));
}

void TVornEngine::SendBackSpaces(int n) {
  if (n == 0) return;
  if (n < 0) AssertFail(std::to_string(n), "VornMain");
  const bool wasSwallowing = swallowPrintable;
  swallowPrintable = false;
  // Only backspaces that come back through the key queue are to be ignored there.
  if (fPorts.output->InjectedBackspacesComeBack()) fsuppressBS += n;
  if (LogWants(0)) DebugLogF(0, "SendBackSpaces: %d", n);
  SendString(std::string(static_cast<size_t>(n), '\b'), true);
  swallowPrintable = wasSwallowing;
}

void TVornEngine::SendReplaceText(const std::string& oldText, const std::string& newText) {
  if (LogWants(0)) DebugLog("SendReplaceText \"" + oldText + "\" \"" + newText + "\"", 0);
  if (oldText == newText) return;
  const size_t k = Utf8CommonPrefixLen(oldText, newText);
  SendBackSpaces(static_cast<int>(Utf8Length(oldText) - k));
  SendString(Utf8Substr(newText, k), false);
}

}  // namespace vorn
