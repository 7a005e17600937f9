// Hint window, start at log-in, case and password-title settings.
#pragma once
#include "common/AutostartEntry.h"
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

  // The option "Start Vorn When I Log In" is the autostart entry's being
  // there, never a line of options.ini; without an entry it is off and stays off.
  void setAutostartEntry(const TAutostartEntry* entry) { fAutostart = entry; }
  bool StartVornWhenILogIn() const;
  // Writes the entry for the running program, or removes it. EFileError.
  void setStartVornWhenILogIn(bool v);

protected:
  void AppendProperties(TPropList& list) const override;

private:
  using Self = TReplacerSettings;
  VORN_PROPERTIES_TReplacerSettings(VORN_SETTING_FIELD)
  const TAutostartEntry* fAutostart = nullptr;
};

}  // namespace vorn
