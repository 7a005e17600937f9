#include "HostEngine.h"

#include <filesystem>

#include "session/ApplySettings.h"

namespace vorn::e2e {

namespace {

constexpr std::chrono::milliseconds kSpecialChordInterval{200};

TEnginePorts PortsOf(ITextOutput& output, TX11Backend& backend, TKeyPipe& keys, IHintPopup& hint,
                     IHintPopup& predHint, IEngineShell& shell, IMessagePump& pump, ITimer& specialChordTimer) {
  TEnginePorts p;
  p.output = &output;
  p.windows = &backend.WindowQueries();
  p.keyboard = &backend.KeyboardState();
  p.hint = &hint;
  p.predHint = &predHint;
  p.shell = &shell;
  p.pump = &pump;
  p.specialChordTimer = &specialChordTimer;
  p.keys = &keys;
  return p;
}

}  // namespace

THostEngine::THostEngine(TX11Backend& backend, TKeyPipe& keys, const std::string& dataSet, bool chordMode)
    : fBackend(backend),
      fOutput(backend.TextOutput()),
      fSpecialChordTimer(kSpecialChordInterval),
      fEngine(PortsOf(fOutput, backend, keys, fHint, fPredHint, fEngineShell, fPump, fSpecialChordTimer), fReplacer,
              fSettings),
      fTick([this] { fEngine.tmWaitKeysTimer(); }) {
  fTick.SetHold(&fBackend);
  std::filesystem::copy(dataSet + "config", fConfig.path(), std::filesystem::copy_options::recursive);
  // As the program's message pumping does: events waiting on the display
  // are handled, so the hook hears keys while the engine works.
  fPump.onPump = [this] { fBackend.Drain(); };
  fSettings.ReadSettingsState(fConfig.file("options.ini"));
  ApplySettings(fSettings, fReplacer, fHint, fPredHint, keys, TDataFolders{dataSet, fConfig.path()});
  if (chordMode) fEngine.SetChordMode(true, false);
  fBackend.Drain();
  // The window that has the focus now is where typing starts, not a change
  // of focus that would make the first keys wait for the next ones.
  fBackend.WindowQueries().CheckFocusChange();
}

void THostEngine::Tick() { fTick.Run(); }

void THostEngine::RunDueTimers() {
  if (!fSpecialChordTimer.Due()) return;
  fEngine.tmSpecialChordTimer();
  fBackend.Drain();
}

}  // namespace vorn::e2e
