// Text typed through IBus: committed to the focused field; a Backspace
// deletes the character before the caret where the field allows it, else it
// goes to the application as a key, as do Tab, Enter and Escape.
// The keys given to the application do not come back to the engine.
#pragma once
#include "engine/EnginePorts.h"
#include "platform/ibus/IBusField.h"

namespace vorn {

class TIBusTextOutput : public ITextOutput {
public:
  explicit TIBusTextOutput(IIBusField& field) : fField(field) {}
  // Returns the whole text when no field has the focus, else "".
  std::string SendInputText(const std::string& text, bool asVirtualKeys) override;
  bool InjectedBackspacesComeBack() const override { return false; }

private:
  void DeleteBeforeCaret(unsigned characters);

  IIBusField& fField;
};

}  // namespace vorn
