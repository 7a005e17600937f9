/*
 * Sets the first-start values on the settings object only. Nothing is saved here, and every
 * setting not named keeps the value it already holds.
 */
#include "settings/FirstStart.h"

namespace vorn {

void SetFirstStartValues(TVornSettings& settings) {
  settings.setUseChords(true);
  settings.setAllowedMischords(0);
  settings.setShowChordHints(true);
  settings.setFontSize(10);
  settings.setFixCase(true);
  settings.setCompletionEnabled(true);
  settings.setShowFullWords(true);
  settings.setShowTypos(true);
  settings.setShowAdvancedCompletionHints(true);
  settings.setPredictiveTextEnabled(true);
}

}  // namespace vorn
