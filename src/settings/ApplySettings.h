// Pushing the settings into the text model and the two hint popups.
#pragma once
#include <string>

#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

// The folders the text model reads from and writes to.
struct TDataFolders {
  std::string programDir;  // the data root is programDir + "data"
  std::string configDir;
};

// The text model's rootDataDir and configPath.
void ApplyDataPaths(TReplacer& replacer, const TDataFolders& folders);

// The settings the text model takes, and its folders.
void ApplyTextModelSettings(TVornSettings& settings, TReplacer& replacer, const TDataFolders& folders);

// Runs at start-up and, as the settings' OnChanged handler, after every edit
// on the option pages; always applies every setting. hint is the completion
// popup, predHint the prediction popup; keys takes whether chords go by key position.
void ApplySettings(TVornSettings& settings, TReplacer& replacer, IHintPopup& hint, IHintPopup& predHint,
                   TKeyPipe& keys, const TDataFolders& folders);

}  // namespace vorn
