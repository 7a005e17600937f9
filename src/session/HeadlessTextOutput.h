// Text output into a simulated application: records every send and keeps the
// text the focused application would now hold.
#pragma once
#include <string>
#include <vector>

#include "keys/KeyPipe.h"
#include "engine/EnginePorts.h"

namespace vorn {

struct TSentText {
  std::string text;
  bool asVirtualKeys;
};

class THeadlessTextOutput : public ITextOutput {
public:
  // Text is appended to appText; '\b' deletes its last character. When
  // backspacesComeBack is set, each injected Backspace first goes through the
  // key pipe (keys, which must be set then) as a real platform would send
  // it, and only reaches appText when the pipe does not swallow it. Characters in
  // lacking are not typed but returned.
  std::string SendInputText(const std::string& text, bool asVirtualKeys) override;
  bool InjectedBackspacesComeBack() const override { return backspacesComeBack; }

  std::vector<TSentText> sent;
  std::string appText;
  bool backspacesComeBack = false;
  IKeySink* keys = nullptr;
  std::u32string lacking;  // characters the simulated keyboard cannot type
};

}  // namespace vorn
