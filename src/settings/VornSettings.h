// Chord settings and profiling at start: the program's settings class.
#pragma once
#include "settings/ReplacerSettings.h"

namespace vorn {

class TVornSettings : public TReplacerSettings {
public:
  bool UseChords() const { return FUseChords; }
  void setUseChords(bool v) { FUseChords = v; }
  int AllowedMischords() const { return FAllowedMisChords; }
  void setAllowedMischords(int v) { FAllowedMisChords = v; }
  bool ShowChordHints() const { return FShowChordHints; }
  void setShowChordHints(bool v) { FShowChordHints = v; }
  bool EnableProfilingOnStart() const { return FEnableProfilingOnStart; }
  void setEnableProfilingOnStart(bool v) { FEnableProfilingOnStart = v; }

protected:
  bool FUseChords = false;
  int FAllowedMisChords = 0;
  bool FShowChordHints = false, FEnableProfilingOnStart = false;
};

}  // namespace vorn
