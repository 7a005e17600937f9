// The engine's ports on the input method: text typed into the focused field,
// the window questions and the keyboard's state, answered from what the
// compositor last said. Called on the engine's thread.
#pragma once
#include <cstdint>
#include <string>

#include "engine/EnginePorts.h"
#include "platform/wayland/ImInbox.h"

namespace vorn {

class TWaylandTextOutput : public ITextOutput {
public:
  explicit TWaylandTextOutput(IImInbox& inbox) : fInbox(inbox) {}
  // Returns the whole text when no field is active, else "".
  std::string SendInputText(const std::string& text, bool asVirtualKeys) override;
  // Take-backs are deletions in the field, never keys that come back.
  bool InjectedBackspacesComeBack() const override { return false; }

private:
  IImInbox& fInbox;
};

// A Wayland input method hears of fields, not of windows: no title, no
// place on the screen.
class TWaylandWindowQueries : public IWindowQueries {
public:
  static constexpr const char* FieldTitle = "Text field";
  explicit TWaylandWindowQueries(IImInbox& inbox) : fInbox(inbox) {}
  std::string GetForegroundTitle() override;
  bool CheckFocusChange() override;
  void GetCaretScreenPos(int& x, int& y) override { x = y = 0; }
  bool DesktopSaysPassword() override;

private:
  IImInbox& fInbox;
  uint32_t fFocusSeen = 0;
};

class TWaylandKeyboardState : public IKeyboardState {
public:
  explicit TWaylandKeyboardState(IImInbox& inbox) : fInbox(inbox) {}
  char16_t ShiftedChar(const TKeyPress& key) override;
  bool CapsLockOn() override;

private:
  IImInbox& fInbox;
};

}  // namespace vorn
