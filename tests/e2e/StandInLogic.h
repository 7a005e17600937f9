// A tiny stand-in for the chord engine, enough to drive the X11 back end
// the way the engine does: it drains the key queue, keeps the swallow flags
// as the engine would (Ctrl held lets keys through) and types through the
// text output.
//   pass:    nothing is swallowed;
//   swallow: every printable key is swallowed; the release of the trigger
//            key types the word;
//   tabesc:  only Tab and Escape are swallowed.
#pragma once
#include <string>
#include <vector>

#include "keys/Platform.h"
#include "keys/VornGetKeys.h"

namespace vorn::e2e {

enum class TStandInMode { Pass, Swallow, TabEsc };

class TStandInLogic {
public:
  explicit TStandInLogic(ITextOutput& output) : fOutput(output) {}

  void SetMode(TStandInMode mode);
  void SetWord(const std::string& word) { fWord = word; }
  void SetTrigger(uint16_t vk) { fTrigger = vk; }

  // One engine tick: handles every queued key event.
  void ProcessKeys();
  // The events handled since the last call, as "VK+" / "VK-" words.
  std::string TakeHeard();
  // The characters of the presses handled since the last call (UTF-8).
  std::string TakeHeardChars();

private:
  void UpdateFlags();

  ITextOutput& fOutput;
  TStandInMode fMode = TStandInMode::Pass;
  std::string fWord = "word ";
  uint16_t fTrigger = 'J';
  bool fCtrlDown = false;
  std::string fHeard;
  std::u16string fHeardChars;
};

bool ParseStandInMode(const std::string& name, TStandInMode& mode);

}  // namespace vorn::e2e
