/*
 * Copies the settings into the text model, the key pipe and both hint popups through their
 * setters. It does not change any setting's value; it only enables the AllowedMischords control on
 * the option pages while chords are in use. ApplySettings does the full set, and
 * ApplyTextModelSettings does only the text model's part. Both run the same two text-model
 * helpers.
 */
#include "settings/ApplySettings.h"

#include <algorithm>


namespace vorn {

namespace {

// Transparency is clamped before the byte cast, so 300 becomes 255 and -4 becomes 0.
void ApplyLook(const TVornSettings& settings, IHintPopup& popup) {
  popup.setShortHints(settings.UseShortHints());
  // The file may hold any number; the popup takes a byte.
  popup.setTransparency(static_cast<uint8_t>(std::clamp(settings.Transparency(), 0, 255)));
  popup.setMonochrome(settings.Monochrome());
  popup.setEnableTransparentEffects(settings.EnableTransparentEffects());
}

void ApplyPlacement(const TVornSettings& settings, IHintPopup& popup) {
  popup.setHintAtBottom(settings.HintAtBottomOfScreen());
  popup.setFontSize(settings.FontSize());
}

void ApplyWordSettings(TVornSettings& settings, TReplacer& replacer) {
  replacer.setShowFullWords(settings.ShowFullWords());
  replacer.setShowTypos(settings.ShowTypos());
  replacer.setShortHints(settings.UseShortHints());
  // Changes only the control's enabled state, not a value, and does nothing while no option pages
  // exist.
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

}  // namespace

void ApplyDataPaths(TReplacer& replacer, const TDataFolders& folders) {
  std::string root = folders.programDir;
  // The slash is added only when it is missing: "/opt/vorn" and "/opt/vorn/" both give
  // "/opt/vorn/data", while an empty programDir gives the relative "data".
  if (!root.empty() && root.back() != '/') root += '/';
  replacer.setRootDataDir(root + "data");
  replacer.setConfigPath(folders.configDir);
}

void ApplyTextModelSettings(TVornSettings& settings, TReplacer& replacer, const TDataFolders& folders) {
  ApplyWordSettings(settings, replacer);
  ApplyHintAndPathSettings(settings, replacer, folders);
}

void ApplySettings(TVornSettings& settings, TReplacer& replacer, IHintPopup& hint, IHintPopup& predHint,
                   TKeyPipe& keys, const TDataFolders& folders) {
  ApplyWordSettings(settings, replacer);
  keys.SetChordsByPosition(settings.ChordsByKeyPosition());
  ApplyLook(settings, hint);
  ApplyLook(settings, predHint);
  ApplyHintAndPathSettings(settings, replacer, folders);
  ApplyPlacement(settings, hint);
  ApplyPlacement(settings, predHint);
}

}  // namespace vorn
