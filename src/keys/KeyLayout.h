// The characters of the keys on the active layout, as the back end that
// hears them knows it.
#pragma once
#include <cstdint>

namespace vorn {

class IKeyLayout {
public:
  virtual ~IKeyLayout() = default;
  // The character the key carries without modifiers (0 when none);
  // Backspace, Tab, Enter, Escape and Space give 8, 9, 13, 27, 32. Asked
  // for every key as it is heard: must not allocate.
  virtual char16_t KeyChar(uint16_t vk, uint32_t scanCode) const = 0;
  // The character the key has at its place on a US keyboard, whatever the
  // active layout (0 when unknown). Must not allocate.
  virtual char16_t KeyPlace(uint16_t vk, uint32_t scanCode) const = 0;
};

// Before a back end gives its layout only the keys whose character does not
// depend on the layout are known: the control keys, Space, and the letter
// and digit keys, whose virtual-key numbers are their ASCII codes.
class TLayoutFreeKeys : public IKeyLayout {
public:
  char16_t KeyChar(uint16_t vk, uint32_t scanCode) const override;
  char16_t KeyPlace(uint16_t, uint32_t) const override { return 0; }
};

// A layout given as two functions (the headless hosts and tests).
using TKeyCharLookup = char16_t (*)(uint16_t vk, uint32_t scanCode);
class TFunctionLayout : public IKeyLayout {
public:
  explicit TFunctionLayout(TKeyCharLookup chars, TKeyCharLookup places = nullptr) : fChars(chars), fPlaces(places) {}
  char16_t KeyChar(uint16_t vk, uint32_t scanCode) const override { return fChars(vk, scanCode); }
  char16_t KeyPlace(uint16_t vk, uint32_t scanCode) const override {
    return fPlaces ? fPlaces(vk, scanCode) : 0;
  }

private:
  TKeyCharLookup fChars;
  TKeyCharLookup fPlaces;
};

}  // namespace vorn
