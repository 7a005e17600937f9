// Chord settings and profiling at start: the program's settings class.
#pragma once
#include "settings/ReplacerSettings.h"

// One line per setting, in property order: X(kind, Name, FField, attributes...)
#define VORN_PROPERTIES_TVornSettings(X)                                                      \
  X(Boolean, UseChords, FUseChords, TSectionAttribute("Chords"))                              \
  X(Integer, AllowedMischords, FAllowedMisChords, TSectionAttribute("Chords"))                \
  X(Boolean, ShowChordHints, FShowChordHints, TSectionAttribute("Chords"))                    \
  X(Boolean, ChordsByKeyPosition, FChordsByKeyPosition, TSectionAttribute("Chords"))          \
  X(Boolean, EnableProfilingOnStart, FEnableProfilingOnStart, TSectionAttribute("Interface"))

namespace vorn {

class TVornSettings : public TReplacerSettings {
public:
  VORN_PROPERTIES_TVornSettings(VORN_SETTING_ACCESSORS)

protected:
  void AppendProperties(TPropList& list) const override;

private:
  using Self = TVornSettings;
  VORN_PROPERTIES_TVornSettings(VORN_SETTING_FIELD)
};

}  // namespace vorn
