/*
 * Builds the chord engine over a back end's ports, with recording text output and popups that show
 * nothing, configures it from a copied data set, and then runs it for the host. Tick runs the
 * main-loop tick, RunDueTimers fires the special-chord timer, and PortCommand answers the commands
 * that need only the engine and the ports. Each step that can make the engine send or wait for
 * events ends by draining the back end, so pending display events are handled before the next
 * command. The constructor keeps this order: copy the config, read the settings from the copy,
 * apply them, set chord mode, drain, then take the current focus.
 */
#include "HostEngine.h"

#include "common/FileUtil.h"
#include "session/ApplySettings.h"

namespace vorn::e2e {

namespace {

constexpr std::chrono::milliseconds kSpecialChordInterval{200};

// The engine gets pointers into the host's own members plus the back end's window and keyboard
// objects, so each of them must outlive fEngine; in the class, all the members it points to are
// declared before fEngine.
TEnginePorts PortsOf(ITextOutput& output, IBackEnd& backend, TKeyPipe& keys, IHintPopup& hint,
                     IHintPopup& predHint, IEngineShell& shell, IMessagePump& pump, ITimer& specialChordTimer) {
  TEnginePorts p;
  p.output = &output;
  p.windows = &backend.Windows();
  p.keyboard = &backend.Keyboard();
  p.hint = &hint;
  p.predHint = &predHint;
  p.shell = &shell;
  p.pump = &pump;
  p.specialChordTimer = &specialChordTimer;
  p.keys = &keys;
  return p;
}

}  // namespace

THostEngine::THostEngine(IBackEnd& backend, TKeyPipe& keys, const std::string& dataSet, bool chordMode)
    : fBackend(backend),
      fOutput(backend.TextOutput()),
      fSpecialChordTimer(kSpecialChordInterval),
      fEngine(PortsOf(fOutput, backend, keys, fHint, fPredHint, fEngineShell, fPump, fSpecialChordTimer), fReplacer,
              fSettings),
      fTick([this] { fEngine.tmWaitKeysTimer(); }) {
  fTick.SetHold(&fBackend.Hold());
  // Must come before ReadSettingsState, which reads options.ini from this copy and not from the
  // data set.
  CopyFolder(dataSet + "config", fConfig.path());
  // As the program's message pumping does: events waiting on the display
  // are handled, so the hook hears keys while the engine works.
  fPump.onPump = [this] { fBackend.Drain(); };
  fSettings.ReadSettingsState(fConfig.file("options.ini"));
  ApplySettings(fSettings, fReplacer, fHint, fPredHint, keys, TDataFolders{dataSet, fConfig.path()});
  if (chordMode) fEngine.SetChordMode(true, false);
  fBackend.Drain();
  // The window that has the focus now is where typing starts, not a change
  // of focus that would make the first keys wait for the next ones.
  fBackend.Windows().CheckFocusChange();
}

void THostEngine::Tick() { fTick.Run(); }

// Only the special-chord timer is checked; when it is not due, nothing runs and nothing is
// drained.
void THostEngine::RunDueTimers() {
  if (!fSpecialChordTimer.Due()) return;
  fEngine.tmSpecialChordTimer();
  fBackend.Drain();
}

bool THostEngine::SetMode(const std::string& mode) {
  // An unknown name is refused before anything changes, so the engine stays as it was. Switching
  // off keeps the chord/completion choice, which State still reports; switching on comes before
  // SetChordMode.
  if (mode != "chord" && mode != "completion" && mode != "off") return false;
  if (mode == "off") {
    if (fEngine.IsOn()) fEngine.SwitchOff("");
  } else {
    if (!fEngine.IsOn()) fEngine.SwitchOn();
    fEngine.SetChordMode(mode == "chord", false);
  }
  fBackend.Drain();
  return true;
}

// For example, chord mode, on, in password mode gives "chord on password"; completion mode,
// switched off, gives "completion off".
std::string THostEngine::State() const {
  return std::string(fEngine.InChordMode() ? "chord" : "completion") + (fEngine.IsOn() ? " on" : " off") +
         (fEngine.InPasswordMode() ? " password" : "");
}

// A handled command sets reply and returns true; an unknown one leaves reply untouched and returns
// false, so the caller can try its own commands.
bool THostEngine::PortCommand(const std::string& cmd, const std::string& arg, std::string& reply) {
  IWindowQueries& windows = fBackend.Windows();
  if (cmd == "mode") {
    reply = SetMode(arg) ? "ok" : "error unknown mode " + arg;
  } else if (cmd == "state") {
    reply = "state " + State();
  } else if (cmd == "type") {
    // This goes to the back end's output directly and not through fOutput, so text typed this way
    // never shows up in TakeSentShown.
    const std::string missing = fBackend.TextOutput().SendInputText(arg, false);
    reply = missing.empty() ? "ok" : "missing " + missing;
  } else if (cmd == "backspaces") {
    // std::stoi throws on text that is not a number; "3" sends three '\b' characters as virtual
    // keys.
    fBackend.TextOutput().SendInputText(std::string(size_t(std::stoi(arg)), '\b'), true);
    reply = "ok";
  } else if (cmd == "title") {
    reply = "title " + windows.GetForegroundTitle();
  } else if (cmd == "focus") {
    reply = std::string("focus ") + (windows.CheckFocusChange() ? "1" : "0");
  } else if (cmd == "caret") {
    int x = 0, y = 0;
    windows.GetCaretScreenPos(x, y);
    reply = "caret " + std::to_string(x) + " " + std::to_string(y);
  } else {
    return false;
  }
  return true;
}

// Empties the record. For example, a record of "ab\b" comes back as "ab<BS>".
std::string THostEngine::TakeSentShown() {
  std::string shown;
  for (char c : fOutput.TakeSent()) shown += c == '\b' ? std::string("<BS>") : std::string(1, c);
  return shown;
}

}  // namespace vorn::e2e
