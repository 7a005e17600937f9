// What the engine asks of the application shell: the actions special
// chords run, the status bar, the tray icon, the Enable check mark.
#pragma once
#include <string>

namespace vorn {

enum class TShellAction {
  ShowShortcutHelp, OpenUserGuide, AddCustomDictionary, OpenCustomDictionary,
  ChordList, AddChord, Options
};

class IEngineShell {
public:
  virtual ~IEngineShell() = default;
  virtual void RunAction(TShellAction action) = 0;
  virtual void SetModeText(const std::string& text) = 0;  // status bar, first panel
  virtual void SetTrayTooltip(const std::string& text) = 0;
  virtual void SetEnableChecked(bool checked) = 0;
};

// The keyboard mapper as the key processing sees it (mapper mode only).
class IMapperFeed {
public:
  virtual ~IMapperFeed() = default;
  virtual void UpdateTyped(const bool heldKeys[256], bool testing, std::string& typedText,
                           std::string& reportText) = 0;
  virtual bool TestPending() const = 0;
  virtual void ProposeNextTest() = 0;
};

}  // namespace vorn
