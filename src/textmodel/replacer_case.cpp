// Capitalisation, and the blanks around punctuation marks.
#include "common/DebugLog.h"
#include "common/Utf8.h"
#include "textmodel/replacer.h"

namespace vorn {

void TReplacer::lastChar(char16_t ch) {
  if (ch == u' ') flastCharType = LC_LAST_SPACE;
  else if (ch >= u'0' && ch <= u'9') flastCharType = LC_LAST_DIGIT;
  else flastCharType = LC_LAST_OTHER;
  if (LogWants(logcat::TextSteps))
    DebugLogF(logcat::TextSteps, "lastChar: %s", Utf16ToUtf8(std::u16string(1, ch)).c_str());
}

void TReplacer::UpdateCase(std::string& text) {
  DebugLogF(logcat::Capitals, "UpdateCase %d %s", static_cast<int>(fnextUpperCase), text.c_str());
  // Only a..z: other letters have no single-byte upper case to type.
  if (fisCapsOn)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (fnextUpperCase && fFixCase && !text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
}

void TReplacer::EndSentence(char16_t key, bool& doBackSpace, bool& spaceAfter) {
  doBackSpace = false;
  spaceAfter = false;
  DebugLogF(logcat::TextSteps, "EndSentence: flastCharType %d", static_cast<int>(flastCharType));
  bool afterSentence = false;
  if (flastCharType == LC_LAST_SPACE && fCurrentPhrase.empty()) {
    doBackSpace = true;  // take back the blank typed after the last word
    afterSentence = fwasLastDotSpace;
  }
  if (flastCharType == LC_LAST_DIGIT && key == u'.') {
    // A decimal point: no blank follows.
    fnextUpperCase = true;
    flastCharType = LC_LAST_OTHER;
  } else {
    spaceAfter = true;
    fnextUpperCase = !afterSentence;
    flastCharType = LC_LAST_SPACE;
    fwasLastDotSpace = true;
  }
  CancelSeqCompletion();
  DebugLogF(logcat::TextSteps, "EndSentence %d ", static_cast<int>(fnextUpperCase));
}

void TReplacer::DoPunct(bool& doBackSpace) {
  doBackSpace = flastCharType == LC_LAST_SPACE && fCurrentPhrase.empty();
  flastCharType = LC_LAST_SPACE;  // the engine always types a blank after the mark
}

}  // namespace vorn
