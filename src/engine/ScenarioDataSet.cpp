/*
 * Loads a scenario data set from one folder: the settings in its config/options.ini, then a text
 * model built from them that never saves user files.
 */
#include "engine/ScenarioDataSet.h"

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "settings/TextModelSettings.h"

namespace vorn {

TScenarioDataSet::TScenarioDataSet(const std::string& folder) {
  std::string root = folder;
  if (!root.empty() && root.back() != '/') root += '/';
  const std::string options = root + "config/options.ini";
  if (!FileExists(options)) throw EFileError("scenario data set not found: " + options);
  fSettings.ReadSettingsState(options);
  // Set before the model is built from the settings, so it holds from the first load on.
  fReplacer.setSavesUserFiles(false);
  ApplyTextModelSettings(fSettings, fReplacer, TDataFolders{root, root + "config/"});
  fReplacer.checkListsLoaded();
}

}  // namespace vorn
