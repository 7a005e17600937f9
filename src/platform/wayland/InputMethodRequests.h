// What Vorn asks of the compositor as an input method (input-method-v2 with
// its own virtual keyboard), apart from the protocol's plumbing: the rules
// of when to ask live in TInputMethodSession, which tests drive without a
// compositor.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// The modifiers as the grab reports them, serialized for its keymap.
struct TGrabModifiers {
  uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
  bool operator==(const TGrabModifiers&) const = default;
};

// One commit to the focused field: bytes deleted before the caret, then
// text inserted there, then the preedit shown after it (the protocol's own
// order within a commit).
struct TFieldEdit {
  uint32_t deleteBytes = 0;
  std::string insert;
  std::string preedit;
  bool operator==(const TFieldEdit&) const = default;
};

class IInputMethodRequests {
public:
  virtual ~IInputMethodRequests() = default;
  virtual void GrabKeyboard() = 0;
  // The keymap of Vorn's virtual keyboard (xkbcommon's text form).
  virtual void UploadKeymap(const std::string& keymap) = 0;
  // A key of Vorn's virtual keyboard, by its evdev code.
  virtual void SendKey(uint32_t timeMs, uint32_t evdevCode, bool pressed) = 0;
  virtual void SendModifiers(const TGrabModifiers& modifiers) = 0;
  // serial: the number of done events heard.
  virtual void CommitEdit(const TFieldEdit& edit, uint32_t serial) = 0;
};

}  // namespace vorn
