// The hint popup as the engine and the settings see it.
#pragma once
#include <cstdint>
#include <string>

#include "common/HintKinds.h"

namespace vorn {

// Callers hold the popup through this interface and may delete it through a pointer to it, which
// the virtual destructor makes well defined.
class IHintPopup {
public:
  virtual ~IHintPopup() = default;
  virtual void SetText(const std::string& t) = 0;
  virtual void ShowWarn(const std::string& t) = 0;
  virtual void ShowAlert(const std::string& t) = 0;
  virtual void setPosition(bool isAlternate) = 0;
  // The mode and type set here and read back by textMode and replaceType are the same pair that
  // HintTitle and the colour functions take.
  virtual void setTextMode(eTextMode m) = 0;
  virtual eTextMode textMode() const = 0;
  virtual void setReplaceType(eReplaceType t) = 0;
  virtual eReplaceType replaceType() const = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  // Look, set by ApplySettings.
  virtual void setShortHints(bool v) = 0;
  virtual void setFontSize(int v) = 0;
  virtual void setTransparency(uint8_t v) = 0;
  virtual void setHintAtBottom(bool v) = 0;
  virtual void setEnableTransparentEffects(bool v) = 0;
  virtual void setMonochrome(bool v) = 0;
};

}  // namespace vorn
