// A hint shown by the desktop's input-method panel instead of a window of
// our own: the completion hint as IBus's auxiliary text, the predicted
// words in its candidate list. The panel draws it at the caret, which on
// Wayland no window of ours can find.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/EnginePorts.h"

namespace vorn {

// Where the panel shows a hint.
enum class TIBusHintPlace { Auxiliary, Candidates };

// The panel as the hints reach it (the focused engine's).
class IIBusPanel {
public:
  virtual ~IIBusPanel() = default;
  virtual void ShowHint(TIBusHintPlace place, const std::string& text) = 0;
  virtual void HideHint(TIBusHintPlace place) = 0;
};

// Calls fn once after ms milliseconds, on the thread that asked.
using TRunLater = std::function<void(unsigned ms, std::function<void()> fn)>;

class TIBusHint : public IHintPopup {
public:
  // A message shows this long, as the popup window's fade ends.
  static constexpr unsigned MessageMs = 6500;

  // The caret (windows) stands for the hint's place.
  TIBusHint(IIBusPanel& panel, TIBusHintPlace place, IWindowQueries& windows, TRunLater later);

  void SetText(const std::string& t) override;
  void ShowWarn(const std::string& t) override;
  void ShowAlert(const std::string& t) override;
  // The panel places it at the caret.
  void setPosition(bool) override {}
  void setTextMode(eTextMode m) override;
  eTextMode textMode() const override { return fTextMode; }
  void setReplaceType(eReplaceType t) override { fReplaceType = t; }
  eReplaceType replaceType() const override { return fReplaceType; }
  int Left() const override;
  int Top() const override;
  void setShortHints(bool v) override { fShortHints = v; }
  // The panel's look is the desktop's.
  void setFontSize(int) override {}
  void setTransparency(uint8_t) override {}
  void setHintAtBottom(bool) override {}
  void setEnableTransparentEffects(bool) override {}
  void setMonochrome(bool) override {}

private:
  void Show(const std::string& t);
  void Hide();

  IIBusPanel& fPanel;
  TIBusHintPlace fPlace;
  IWindowQueries& fWindows;
  TRunLater fLater;
  eTextMode fTextMode = TM_NONE;
  eReplaceType fReplaceType = RT_NONE;
  bool fShortHints = false;
  // Changes with every text mode: a message's end that comes after a newer
  // mode leaves that alone. Shared with the pending ends, which outlive us.
  std::shared_ptr<unsigned> fGeneration = std::make_shared<unsigned>(0);
};

}  // namespace vorn
