// Hint window, case and password-title settings.
#pragma once
#include "settings/ComplSettings.h"

namespace vorn {

class TReplacerSettings : public TComplSettings {
public:
  int FontSize() const { return FFontSize; }
  void setFontSize(int v) { FFontSize = v; }
  bool EnableTransparentEffects() const { return FEnableFading; }
  void setEnableTransparentEffects(bool v) { FEnableFading = v; }
  int Transparency() const { return FTransparency; }
  void setTransparency(int v) { FTransparency = v; }
  bool Monochrome() const { return FMonochrome; }
  void setMonochrome(bool v) { FMonochrome = v; }
  bool HintAtBottomOfScreen() const { return FHintBottom; }
  void setHintAtBottomOfScreen(bool v) { FHintBottom = v; }
  bool FixCase() const { return FFixCase; }
  void setFixCase(bool v) { FFixCase = v; }
  const std::string& PasswordTitleRegex() const { return FPasswordTitleRegex; }
  void setPasswordTitleRegex(const std::string& v) { FPasswordTitleRegex = v; }

protected:
  int FFontSize = 0;
  bool FEnableFading = false;
  int FTransparency = 0;
  bool FMonochrome = false, FHintBottom = false, FFixCase = false;
  std::string FPasswordTitleRegex;
};

}  // namespace vorn
