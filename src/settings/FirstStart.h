// The settings of a first start, before the user has saved any.
#pragma once
#include "settings/VornSettings.h"

namespace vorn {

// Completion, prediction, hints and chords on, so that a new user meets a
// working program instead of one whose every feature is off. Written to
// options.ini only once the user changes a setting.
void SetFirstStartValues(TVornSettings& settings);

}  // namespace vorn
