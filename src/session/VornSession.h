// Vorn without its windows: the text model, the settings, the chord engine,
// the scenario runner, the keyboard mapper and the typing profiler, wired to
// the key pipe, for as long as the program runs. What the user made is
// written through one path, SaveUserData; nothing saves when it goes.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/EnginePorts.h"
#include "engine/ScenarioRunner.h"
#include "engine/VornEngine.h"
#include "keys/KeyPipe.h"
#include "keys/KeyTick.h"
#include "mapper/Mapper.h"
#include "profiler/profiler.h"
#include "session/ApplySettings.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

// What the session talks to; none of it is owned. keys must be set; hold,
// mapperFeed and scenarioHost may be missing (no back end holds keys, no
// mapper mode, no scenarios).
struct TSessionPorts {
  ITextOutput* output = nullptr;
  IWindowQueries* windows = nullptr;
  IKeyboardState* keyboard = nullptr;
  IHintPopup* hint = nullptr;
  IHintPopup* predHint = nullptr;
  IEngineShell* shell = nullptr;
  IMessagePump* pump = nullptr;
  ITimer* specialChordTimer = nullptr;
  IMapperFeed* mapperFeed = nullptr;
  IScenarioHost* scenarioHost = nullptr;
  TKeyPipe* keys = nullptr;
  IKeyHold* hold = nullptr;
};

struct TSessionOptions {
  TDataFolders folders;
  std::string scenarioDir;  // the built-in scenarios' data set
  bool mapperMode = false;  // the keyboard checker runs instead of typing
  bool testMode = false;    // the developer's view: more logged, the scenarios offered
};

class TVornSession : public IKeyListener {
public:
  TVornSession(const TSessionPorts& ports, const TSessionOptions& options);
  // The pipe lets every key pass from then on.
  ~TVornSession() override;
  TVornSession(const TVornSession&) = delete;
  TVornSession& operator=(const TVornSession&) = delete;

  // From now on the keys the back end hears go to the engine.
  void HearKeys();
  // Every setting into the text model, the popups and the key pipe.
  void Apply();
  // The engine's turn: it drains the pipe, the back end's hold follows.
  void Tick() { fTick.Run(); }
  // Starts or ends timing the keys; the profile is saved when it ends.
  void SetProfiling(bool on);

  // Writes every user file that holds something of this run: the mapper's
  // and the profiler's files, the settings when changed, the user's chords,
  // learned words and counts. Each failure goes to failed with what could
  // not be saved; the others are written all the same.
  using TSaveFailure = std::function<void(const std::string& what, const std::exception& error)>;
  void SaveUserData(const TSaveFailure& failed);

  // IKeyListener
  void KeyQueued(const TKeyPress& key) override;
  void Clicked() override;

  TReplacer& textModel() { return fTextModel; }
  TVornSettings& settings() { return fSettings; }
  TVornEngine& engine() { return fEngine; }
  TScenarioRunner& runner() { return fRunner; }
  TMapper* mapper() { return fMapper.get(); }
  TProfiler* profiler() { return fProfiler.get(); }
  const TSessionOptions& options() const { return fOptions; }

private:
  TSessionPorts fPorts;
  TSessionOptions fOptions;
  TReplacer fTextModel;
  TVornSettings fSettings;
  std::unique_ptr<TMapper> fMapper;
  std::unique_ptr<TProfiler> fProfiler;
  TVornEngine fEngine;
  TScenarioRunner fRunner;
  TKeyTick fTick;
};

}  // namespace vorn
