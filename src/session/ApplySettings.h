// Pushing the settings into the text model, the two hint popups and the key pipe.
#pragma once
#include "engine/EnginePorts.h"
#include "keys/KeyPipe.h"
#include "settings/TextModelSettings.h"

namespace vorn {

// Runs at start-up and, as the settings' OnChanged handler, after every edit
// on the option pages; always applies every setting. hint is the completion
// popup, predHint the prediction popup; keys takes whether chords go by key position.
void ApplySettings(TVornSettings& settings, TReplacer& replacer, IHintPopup& hint, IHintPopup& predHint,
                   TKeyPipe& keys, const TDataFolders& folders);

}  // namespace vorn
