// The back end's text output with a copy of everything the engine typed,
// so that a test can tell Vorn's own text from the keys that passed.
#pragma once
#include <string>
#include <utility>

#include "engine/EnginePorts.h"

namespace vorn::e2e {

class TRecordingTextOutput : public ITextOutput {
public:
  explicit TRecordingTextOutput(ITextOutput& output) : fOutput(output) {}

  std::string SendInputText(const std::string& text, bool asVirtualKeys) override {
    fSent += text;
    return fOutput.SendInputText(text, asVirtualKeys);
  }
  bool InjectedBackspacesComeBack() const override { return fOutput.InjectedBackspacesComeBack(); }

  // What was typed since the last call; a Backspace is '\b'.
  std::string TakeSent() { return std::exchange(fSent, std::string()); }

private:
  ITextOutput& fOutput;
  std::string fSent;
};

}  // namespace vorn::e2e
