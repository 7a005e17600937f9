// The text field an IBus engine serves, as the text output reaches it.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

class IIBusField {
public:
  virtual ~IIBusField() = default;
  // False while no field has the focus: nothing can be typed.
  virtual bool Reachable() const = 0;
  virtual void Commit(const std::string& utf8) = 0;
  // Whether the field lets the engine delete the characters before its
  // caret (it tells IBus its surrounding text).
  virtual bool DeletesBeforeCaret() const = 0;
  virtual void DeleteBeforeCaret(unsigned characters) = 0;
  // A press and a release of a key (keysym, evdev code) given to the
  // application as if typed.
  virtual void ForwardKey(uint32_t keyval, uint32_t keycode) = 0;
};

}  // namespace vorn
