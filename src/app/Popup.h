// The hint popup: a small window at the text caret of the application being
// typed into, showing an offer or a message with a title line. It never
// takes the keyboard focus and has no task-bar entry.
#pragma once
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "engine/EnginePorts.h"

namespace vorn {

class TPopupFrm : public QWidget, public IHintPopup {
  Q_OBJECT
public:
  static constexpr int DesignFontPoints = 8;
  static constexpr int FadeIntervalMs = 250;

  // windows answers where the caret is (in device pixels); without it the
  // popup follows the mouse.
  explicit TPopupFrm(IWindowQueries* windows);

  void SetText(const std::string& t) override;
  void ShowWarn(const std::string& t) override;
  void ShowAlert(const std::string& t) override;
  void setPosition(bool isAlternate) override;
  void setTextMode(eTextMode m) override;
  eTextMode textMode() const override { return ftextMode; }
  void setReplaceType(eReplaceType t) override;
  eReplaceType replaceType() const override { return fReplaceType; }
  int Left() const override { return x(); }
  int Top() const override { return y(); }
  void setShortHints(bool v) override;
  void setFontSize(int v) override;
  void setTransparency(uint8_t v) override { fTransparency = v; }
  void setHintAtBottom(bool v) override { fHintAtBottom = v; }
  void setEnableTransparentEffects(bool v) override;
  void setMonochrome(bool v) override { fMonochrome = v; }
  // While a window that needs plain typing is open the hint stays hidden:
  // it would cover the window (the add-chord dialog opens where it stands).
  void setSuppressed(bool v);

  // For the tests and the screenshots: what the user would see.
  const QLabel& lblText() const { return *fText; }
  const QLabel& lblTitle() const { return *fTitle; }
  int Opacity() const;  // 0..255 as shown where a compositor applies it
  int FadeTickCount() const { return fFadeTickCount; }
  bool FadeRunning() const { return tmFade.isActive(); }
  void tmFadeTimer();

private:
  void LayoutPopup();
  void UpdateColours();
  void HidePopup();
  void ShowPopup();
  void SetOpacity(int value);
  QFont HintFont() const;

  IWindowQueries* fWindows;
  QLabel* fText;
  QLabel* fTitle;
  QTimer tmFade;
  eTextMode ftextMode = TM_REPLACE;
  eReplaceType fReplaceType = RT_COMPL;
  bool fShortHints = false;
  int fFontSize = DesignFontPoints;
  uint8_t fTransparency = 0;
  bool fHintAtBottom = false;
  int fFadeTickCount = 0;
  bool fMonochrome = false;
  bool fEnableTransparency = false;
  bool fAlphaBlend = true;  // until EnableTransparentEffects is assigned
  bool fSuppressed = false;
  int fOpacity = 200;
};

// The colour c with its luminance raised by n steps of the 0..240 scale.
QColor ColorAdjustLuma(const QColor& c, int n);

}  // namespace vorn
