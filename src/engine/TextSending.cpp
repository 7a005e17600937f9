// Everything the engine produces is typed into the focused application;
// everything it takes back is taken back with backspaces.
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/Utf8.h"
#include "engine/VornEngine.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// What the text model is told of a last character beyond 16 bits.
constexpr char16_t ReplacementChar = 0xFFFD;

// The last character of text that was typed, given the ones that were not
// (in order); 0 when none was.
char32_t LastTyped(const std::string& text, const std::string& missing) {
  std::u32string notTyped;
  ForEachCodePoint(missing, [&](char32_t c) { notTyped.push_back(c); });
  char32_t last = 0;
  size_t next = 0;
  ForEachCodePoint(text, [&](char32_t c) {
    if (next < notTyped.size() && notTyped[next] == c) ++next;
    else last = c;
  });
  return last;
}

}  // namespace

void TVornEngine::TypeAsTheKey(const std::string& text) {
  if (ftesting) return;
  // Straight to the output, as the application would have got the key: in
  // front of a password window this must not be logged.
  fPorts.output->SendInputText(text, false);
}

void TVornEngine::TypeKeptKey() {
  if (fkeptKey.empty()) return;
  const std::string key = std::move(fkeptKey);
  fkeptKey.clear();
  TypeAsTheKey(key);
}

void TVornEngine::SendString(const std::string& text, bool asVirtualKeys) {
  if (text.empty()) return;
  // Whatever the engine sends comes after the key it is handling.
  TypeKeptKey();
  if (LogWants(logcat::SentText)) {
    if (asVirtualKeys)
      DebugLogF(logcat::SentText, "SendString: %d", static_cast<int>(static_cast<unsigned char>(text[0])));
    else
      DebugLog("SendString: \"" + text + "\"", logcat::SentText);
  }
  const std::string missing = ftesting ? std::string() : fPorts.output->SendInputText(text, asVirtualKeys);
  if (!missing.empty()) ReportUntypable(missing);
  // What was not typed is not in the application either.
  const char32_t last = LastTyped(text, missing);
  if (last != 0) fReplacer->lastChar(last > 0xFFFF ? ReplacementChar : static_cast<char16_t>(last));
}

void TVornEngine::ReportUntypable(const std::string& missing) {
  const std::string shown = KeysHidden() ? std::string("(hidden)") : "\"" + missing + "\"";
  DebugLog("SendString: no key types " + shown, logcat::TextSteps);
  ShowHintMessage("Vorn cannot type " + shown + ": no key of this keyboard layout gives it", true);
}

void TVornEngine::SendBackSpaces(int n) {
  if (n == 0) return;
  if (n < 0) AssertFail(std::to_string(n), "VornMain");
  const bool wasSwallowing = fPorts.keys->Policy().printable;
  fPorts.keys->SetSwallowPrintable(false);
  // Only backspaces that come back through the key queue are to be ignored there.
  if (fPorts.output->InjectedBackspacesComeBack()) fsuppressBS += n;
  if (LogWants(logcat::TextSteps)) DebugLogF(logcat::TextSteps, "SendBackSpaces: %d", n);
  SendString(std::string(static_cast<size_t>(n), '\b'), true);
  fPorts.keys->SetSwallowPrintable(wasSwallowing);
}

void TVornEngine::SendReplaceText(const std::string& oldText, const std::string& newText) {
  if (LogWants(logcat::TextSteps))
    DebugLog("SendReplaceText \"" + oldText + "\" \"" + newText + "\"", logcat::TextSteps);
  if (oldText == newText) return;
  // A key kept for this edit never reached the application: it is not
  // taken back, only its final text typed.
  std::string shown = oldText;
  if (!fkeptKey.empty() && shown.ends_with(fkeptKey)) {
    shown.resize(shown.size() - fkeptKey.size());
    fkeptKey.clear();
  }
  const size_t k = Utf8CommonPrefixLen(shown, newText);
  SendBackSpaces(static_cast<int>(Utf8Length(shown) - k));
  SendString(Utf8Substr(newText, k), false);
}

}  // namespace vorn
