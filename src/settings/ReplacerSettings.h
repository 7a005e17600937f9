// Hint window, case and password-title settings.
#pragma once
#include "settings/ComplSettings.h"

// One line per setting, in property order: X(kind, Name, FField, attributes...)
#define VORN_PROPERTIES_TReplacerSettings(X)                                                \
  X(Integer, FontSize, FFontSize, TSectionAttribute("Interface"))                           \
  X(Boolean, EnableTransparentEffects, FEnableFading, TSectionAttribute("Interface"))       \
  X(Integer, Transparency, FTransparency, TSectionAttribute("Interface"))                   \
  X(Boolean, Monochrome, FMonochrome, TSectionAttribute("Interface"))                       \
  X(Boolean, HintAtBottomOfScreen, FHintBottom, TSectionAttribute("Interface"))             \
  X(Boolean, FixCase, FFixCase, TSectionAttribute("Advanced"))                              \
  X(String, PasswordTitleRegex, FPasswordTitleRegex, TSectionAttribute("Advanced"))

namespace vorn {

class TReplacerSettings : public TComplSettings {
public:
  VORN_PROPERTIES_TReplacerSettings(VORN_SETTING_ACCESSORS)

protected:
  void AppendProperties(TPropList& list) const override;

private:
  using Self = TReplacerSettings;
  VORN_PROPERTIES_TReplacerSettings(VORN_SETTING_FIELD)
};

}  // namespace vorn
