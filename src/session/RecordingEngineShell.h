// An application shell that shows nothing: records the actions special
// chords ask for and the status texts the engine sets.
#pragma once
#include <string>
#include <vector>

#include "engine/EnginePorts.h"

namespace vorn {

class TRecordingEngineShell : public IEngineShell {
public:
  void RunAction(TShellAction action) override { actions.push_back(action); }
  void SetModeText(const std::string& text) override { modeText = text; }
  void SetTrayTooltip(const std::string& text) override { tooltip = text; }
  void SetEnableChecked(bool checked) override { enableChecked = checked; }

  std::vector<TShellAction> actions;
  std::string modeText, tooltip;
  bool enableChecked = true;
};

}  // namespace vorn
