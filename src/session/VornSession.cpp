/*
 * Turns the session ports into engine ports, passing the mapper feed and building the mapper only
 * in mapper mode. The runner gets the scenario host, or a host that does nothing. HearKeys makes
 * the session the pipe's listener and password judge before opening it, and the destructor closes
 * the pipe. SaveUserData runs each save on its own, so one failure does not stop the rest.
 */
#include "session/VornSession.h"

#include "common/Errors.h"
#include "common/TickCount.h"

namespace vorn {

namespace {

TEnginePorts EnginePortsOf(const TSessionPorts& p, bool mapperMode) {
  TEnginePorts e;
  e.output = p.output;
  e.windows = p.windows;
  e.keyboard = p.keyboard;
  e.hint = p.hint;
  e.predHint = p.predHint;
  e.shell = p.shell;
  e.pump = p.pump;
  e.specialChordTimer = p.specialChordTimer;
  // Outside mapper mode the engine gets no mapper feed even when one is set.
  e.mapper = mapperMode ? p.mapperFeed : nullptr;
  e.keys = p.keys;
  return e;
}

// A session without scenarios (tools, benchmarks) still has a runner to hold.
class TNoScenarioHost : public IScenarioHost {
public:
  void tmLogTimer() override {}
  const std::vector<std::string>& LogLines() const override { return fNone; }
  void Wait(uint32_t) override {}

private:
  std::vector<std::string> fNone;
};

IScenarioHost& HostOf(const TSessionPorts& p) {
  // One function-local host serves every session without a scenario host and lives until the
  // program ends.
  static TNoScenarioHost none;
  return p.scenarioHost ? *p.scenarioHost : none;
}

}  // namespace

TVornSession::TVornSession(const TSessionPorts& ports, const TSessionOptions& options)
    : fPorts(ports),
      fOptions(options),
      fMapper(options.mapperMode ? std::make_unique<TMapper>(options.folders.configDir) : nullptr),
      fEngine(EnginePortsOf(ports, options.mapperMode), fTextModel, fSettings),
      fRunner(fEngine, HostOf(ports), *ports.pump, options.scenarioDir),
      fTick([this] { fEngine.tmWaitKeysTimer(); }) {
  VORN_ASSERT(!options.mapperMode || ports.mapperFeed, "VornSession");
  // ports.hold may be null when no back end holds keys.
  fTick.SetHold(ports.hold);
}

TVornSession::~TVornSession() { fPorts.keys->Close(); }

void TVornSession::HearKeys() {
  TKeyPipe& keys = *fPorts.keys;
  keys.SetListener(this);
  keys.SetPasswordJudge([this] { return fEngine.PasswordBeingTyped(); });
  // Opened last so the first key already finds the listener and the judge.
  keys.Open();
}

void TVornSession::Apply() {
  ApplySettings(fSettings, fTextModel, *fPorts.hint, *fPorts.predHint, *fPorts.keys, fOptions.folders);
}

void TVornSession::SetProfiling(bool on) {
  // Turning off saves the profile and drops the profiler. Turning on while already on keeps the
  // running profiler.
  if (!on) {
    if (fProfiler) fProfiler->SaveProfile();
    fProfiler.reset();
  } else if (!fProfiler) {
    fProfiler = std::make_unique<TProfiler>(fOptions.folders.configDir);
  }
}

void TVornSession::SaveUserData(const TSaveFailure& failed) {
  // Only std::exception is caught. It is reported with the label of what was being saved.
  auto saving = [&failed](const char* what, auto&& save) {
    try {
      save();
    } catch (const std::exception& e) {
      failed(what, e);
    }
  };
  if (fMapper) saving("the keyboard checker's progress", [this] { fMapper->SaveMapper(); });
  if (fProfiler) saving("the typing profile", [this] { fProfiler->SaveProfile(); });
  // The settings are written to options.ini only when they have changed. The text model is always
  // saved.
  if (fSettings.Changed())
    saving("the settings", [this] { fSettings.SaveSettingsState(fOptions.folders.configDir + "options.ini"); });
  saving("your chords and learned words", [this] { fTextModel.SaveUserFiles(); });
}

void TVornSession::KeyQueued(const TKeyPress& key) {
  fEngine.KeysQueued();
  // Keys that arrive during a scenario run are not profiled.
  if (fProfiler && !fEngine.InScenarioRun()) fProfiler->KeyQueued(key, TickCountMs());
}

void TVornSession::Clicked() { fEngine.NotifyClick(); }

}  // namespace vorn
