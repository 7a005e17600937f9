// A Vorn session wired to headless stand-ins for every port: tests,
// benchmarks, the data tools and the self-test program drive it like a
// keyboard would.
#pragma once
#include <string>
#include <vector>

#include "session/HeadlessHintPopup.h"
#include "session/HeadlessKeyboard.h"
#include "session/HeadlessPump.h"
#include "session/HeadlessShell.h"
#include "session/HeadlessTextOutput.h"
#include "session/HeadlessTimer.h"
#include "session/HeadlessWindowQueries.h"
#include "session/ManualClock.h"
#include "session/RecordingEngineShell.h"
#include "session/VornSession.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

// A key event that reached the application (the hook did not swallow it).
struct TDelivered {
  uint16_t vk;
  bool down;
  bool operator==(const TDelivered&) const = default;
};

class THeadlessEngine : public TRecordingEngineShell, public IScenarioHost {
public:
  // programDir holds data/ with the built-in lists; configDir the user
  // files and options.ini, which is read when present.
  // scenarioDir: the built-in scenarios' data set, the shipped one when empty.
  THeadlessEngine(const std::string& programDir, const std::string& configDir, const std::string& scenarioDir = "");

  // IScenarioHost
  void tmLogTimer() override;
  const std::vector<std::string>& LogLines() const override { return log; }
  void Wait(uint32_t ms) override { clock.Advance(ms); }

  // A key of the US layout as the keyboard hook sees it: the key with that
  // unshifted character (or vk when ch is 0). A key the hook lets through
  // is typed into the simulated application.
  void KeyEvent(char16_t ch, bool down, uint16_t vk = 0);
  // Another layout for the keys from now on (the US one by default): the
  // hook's lookup, and the characters the simulated application gets.
  void UseLayout(TKeyCharLookup layout);
  void Tap(char16_t ch) { KeyEvent(ch, true); KeyEvent(ch, false); }
  void Tick();  // one 20 ms main-loop tick (and the special-chord timer when due)
  // Presses and releases each key of text, ticking after every event.
  void TypeKeys(const std::string& text);
  // Applies settings the way the program does at start and after a change.
  void Apply();
  // The text the focused application holds.
  const std::string& AppText() const { return output.appText; }
  std::vector<std::string> LogSince(size_t line) const;

  THeadlessShell shell;
  THeadlessTextOutput output;
  THeadlessWindowQueries windows;
  THeadlessKeyboard keyboard;
  THeadlessHintPopup hint, predHint;
  THeadlessPump pump;
  THeadlessTimer specialChordTimer;
  TManualClock clock;
  TKeyPipe keys;
  TVornSession session;
  // The session's parts, by the names the tests know them.
  TReplacer& replacer;
  TVornSettings& settings;
  TVornEngine& engine;
  TScenarioRunner& runner;

  std::vector<std::string> log;
  std::vector<TDelivered> delivered;
  bool shiftHeld = false, ctrlHeld = false;
  bool holdRefused = false;  // the back end cannot keep keys from the application

private:
  uint16_t VkOfChar(char16_t ch) const;

  int specialChordTicks = 0;  // ticks since the special-chord timer started
  TFunctionLayout fKeyLayout;
};

// Virtual-key number of the US-layout key that carries ch unshifted.
uint16_t UsVkOfChar(char16_t ch);

}  // namespace vorn
