/*
 * Each call to ProcessKeys drains the key queue. For every event it logs the virtual key and its
 * direction, collects the printed characters of presses, tracks Ctrl and recomputes the swallow
 * flags. In swallow mode it also types the word when the trigger is released.
 */
#include "StandInLogic.h"

#include "common/Utf8.h"
#include "keys/VirtualKeys.h"

namespace vorn::e2e {

bool ParseStandInMode(const std::string& name, TStandInMode& mode) {
  if (name == "pass") mode = TStandInMode::Pass;
  else if (name == "swallow") mode = TStandInMode::Swallow;
  else if (name == "tabesc") mode = TStandInMode::TabEsc;
  else return false;
  return true;
}

void TStandInLogic::SetMode(TStandInMode mode) {
  fMode = mode;
  UpdateFlags();
}

void TStandInLogic::UpdateFlags() {
  // Swallowing printable keys depends on Ctrl, so it is refreshed after every key; swallowing Tab
  // and Escape ignores Ctrl.
  swallowPrintable = fMode == TStandInMode::Swallow && !fCtrlDown;
  swallowTabEsc = fMode == TStandInMode::TabEsc;
}

void TStandInLogic::ProcessKeys() {
  TKeyPress key;
  while (GetKeyPress(key)) {
    // For example, a press and release of 'J' logs "74+ 74-".
    if (!fHeard.empty()) fHeard += ' ';
    fHeard += std::to_string(key.vk) + (key.down ? "+" : "-");
    if (key.down && key.isPrintable) fHeardChars += key.ch;
    if (key.vk == vk::Control || key.vk == vk::LControl || key.vk == vk::RControl) fCtrlDown = key.down;
    UpdateFlags();
    // The word is typed only when Ctrl is up, so the release of Ctrl+J types nothing.
    if (fMode == TStandInMode::Swallow && !key.down && key.vk == fTrigger && !fCtrlDown)
      fOutput.SendInputText(fWord, false);
  }
}

std::string TStandInLogic::TakeHeardChars() {
  std::string chars = Utf16ToUtf8(fHeardChars);
  fHeardChars.clear();
  return chars;
}

std::string TStandInLogic::TakeHeard() {
  std::string heard;
  heard.swap(fHeard);
  return heard;
}

}  // namespace vorn::e2e
