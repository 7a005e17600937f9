#include "session/HeadlessHintPopup.h"

#include "common/DebugLog.h"
#include "common/HintKinds.h"

namespace vorn {

void THeadlessHintPopup::record(const std::string& name, const std::string& arg) {
  calls.push_back(name + "(" + arg + ")");
}

void THeadlessHintPopup::SetText(const std::string& t) {
  record("SetText", t);
  // An empty text hides the popup and leaves its label as it was.
  if (t.empty()) {
    visible = false;
    return;
  }
  text = t;
  visible = true;
}

// Warnings and alerts set their own mode, as the real popup does.
void THeadlessHintPopup::ShowWarn(const std::string& t) {
  record("ShowWarn", t);
  text = t;
  mode = TM_WARN;
  visible = true;
}

void THeadlessHintPopup::ShowAlert(const std::string& t) {
  record("ShowAlert", t);
  text = t;
  mode = TM_ALERT;
  visible = true;
}

void THeadlessHintPopup::setPosition(bool isAlternate) {
  record("setPosition", BoolStr(isAlternate));
  alternatePosition = isAlternate;
}

void THeadlessHintPopup::setTextMode(eTextMode m) {
  record("setTextMode", std::to_string(m));
  mode = m;
  visible = false;  // a new mode hides the popup until the caller shows its text
}

void THeadlessHintPopup::setReplaceType(eReplaceType t) {
  record("setReplaceType", std::to_string(t));
  type = t;
}

void THeadlessHintPopup::setShortHints(bool v) {
  record("setShortHints", BoolStr(v));
  shortHints = v;
}

void THeadlessHintPopup::setFontSize(int v) {
  record("setFontSize", std::to_string(v));
  fontSize = v;
}

void THeadlessHintPopup::setTransparency(uint8_t v) {
  record("setTransparency", std::to_string(v));
  transparency = v;
}

void THeadlessHintPopup::setHintAtBottom(bool v) {
  record("setHintAtBottom", BoolStr(v));
  hintAtBottom = v;
}

void THeadlessHintPopup::setEnableTransparentEffects(bool v) {
  record("setEnableTransparentEffects", BoolStr(v));
  transparentEffects = v;
}

void THeadlessHintPopup::setMonochrome(bool v) {
  record("setMonochrome", BoolStr(v));
  monochrome = v;
}

}  // namespace vorn
