// Types text into the focused window with SendInput: characters as Unicode
// key events (two for a character beyond the BMP), Backspace, Enter and Tab
// as their virtual keys. Every event is marked as Vorn's, so the hook lets
// it pass and does not queue it: injected Backspaces do not come back.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "engine/EnginePorts.h"

namespace vorn {

// The events that type text ('\b' Backspace, '\n' or '\r' Enter, '\t' Tab
// as virtual keys; with asVirtualKeys every character is sent as a key),
// a press and a release each.
std::vector<INPUT> TextInputs(const std::string& text, bool asVirtualKeys);

// Cuts events into SendInput calls of at most maxEvents, never between the
// two halves of a surrogate pair: the sizes of the calls.
std::vector<size_t> InputBatches(const std::vector<INPUT>& inputs, size_t maxEvents);

class TWin32TextOutput : public ITextOutput {
public:
  static constexpr size_t BatchEvents = 255;

  std::string SendInputText(const std::string& text, bool asVirtualKeys) override;
  bool InjectedBackspacesComeBack() const override { return false; }
};

}  // namespace vorn
