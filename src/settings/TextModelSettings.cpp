/*
 * Pushes the user's settings into the text model's replacer in two passes: first the word
 * settings, then the hints, data folders and case fixing. ApplyTextModelSettings runs both passes
 * in that order. The word pass also switches the AllowedMischords control on or off with
 * UseChords, so it takes the settings non-const.
 */
#include "settings/TextModelSettings.h"

namespace vorn {

void ApplyWordSettings(TVornSettings& settings, TReplacer& replacer) {
  replacer.setShowFullWords(settings.ShowFullWords());
  replacer.setShowTypos(settings.ShowTypos());
  replacer.setShortHints(settings.UseShortHints());
  settings.SetCntlEnabled("AllowedMischords", settings.UseChords());
  replacer.setIsSimple(!settings.UseChords());
}

void ApplyHintAndPathSettings(const TVornSettings& settings, TReplacer& replacer, const TDataFolders& folders) {
  replacer.setShowAdvHints(settings.ShowAdvancedCompletionHints());
  replacer.setShowChordHints(settings.ShowChordHints());
  replacer.setWorldEnglish(false);
  replacer.setPredictiveTextEnabled(settings.PredictiveTextEnabled());
  replacer.setEnableCompletion(settings.CompletionEnabled());
  ApplyDataPaths(replacer, folders);
  replacer.setFixCase(settings.FixCase());
}

void ApplyDataPaths(TReplacer& replacer, const TDataFolders& folders) {
  std::string root = folders.programDir;
  // A separator is added only when it is missing, so "app" and "app/" both give "app/data", and an
  // empty programDir leaves the relative "data".
  if (!root.empty() && root.back() != '/') root += '/';
  replacer.setRootDataDir(root + "data");
  replacer.setConfigPath(folders.configDir);
}

void ApplyTextModelSettings(TVornSettings& settings, TReplacer& replacer, const TDataFolders& folders) {
  ApplyWordSettings(settings, replacer);
  ApplyHintAndPathSettings(settings, replacer, folders);
}

}  // namespace vorn
