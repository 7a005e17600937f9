// A hint popup that shows nothing: keeps its current state and a record of
// every call, one readable line per call ("SetText(abc)", "setTextMode(2)").
#pragma once
#include <string>
#include <vector>

#include "engine/EnginePorts.h"

namespace vorn {

class THeadlessHintPopup : public IHintPopup {
public:
  void SetText(const std::string& t) override;
  void ShowWarn(const std::string& t) override;
  void ShowAlert(const std::string& t) override;
  void setPosition(bool isAlternate) override;
  void setTextMode(eTextMode m) override;
  eTextMode textMode() const override { return mode; }
  void setReplaceType(eReplaceType t) override;
  eReplaceType replaceType() const override { return type; }
  int Left() const override { return left; }
  int Top() const override { return top; }
  void setShortHints(bool v) override;
  void setFontSize(int v) override;
  void setTransparency(uint8_t v) override;
  void setHintAtBottom(bool v) override;
  void setEnableTransparentEffects(bool v) override;
  void setMonochrome(bool v) override;

  std::vector<std::string> calls;
  std::string text;  // the label: the last text shown
  bool visible = false;
  eTextMode mode = TM_NONE;
  eReplaceType type = RT_NONE;
  bool alternatePosition = false;
  int left = 0;
  int top = 0;
  bool shortHints = false;
  int fontSize = 0;
  uint8_t transparency = 0;
  bool hintAtBottom = false;
  bool transparentEffects = false;
  bool monochrome = false;

private:
  void record(const std::string& name, const std::string& arg);
};

}  // namespace vorn
