// Pushing the settings into the text model, and the folders it reads and writes.
#pragma once
#include <string>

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

// The settings the text model takes, and its folders: the word settings
// first, then the hints and the folders (the popups take their look between
// the two, see session/ApplySettings.h).
void ApplyWordSettings(TVornSettings& settings, TReplacer& replacer);
void ApplyHintAndPathSettings(const TVornSettings& settings, TReplacer& replacer, const TDataFolders& folders);
void ApplyTextModelSettings(TVornSettings& settings, TReplacer& replacer, const TDataFolders& folders);

}  // namespace vorn
