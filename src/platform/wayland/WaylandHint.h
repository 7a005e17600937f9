// The hints of a Wayland input method. A Wayland client cannot place a
// window at the caret, so the offer (the completion, or the predicted words
// Space would insert) is shown inline after the caret as preedit text, which
// the field draws underlined and never keeps unless the offer is taken.
// The completion hint wins over the predicted words while both offer.
#pragma once
#include <string>

#include "engine/EnginePorts.h"
#include "platform/wayland/ImInbox.h"

namespace vorn {

// The two hints' offers, shown as one.
class TWaylandOffers {
public:
  explicit TWaylandOffers(IImInbox& inbox) : fInbox(inbox) {}
  void SetCompletion(const std::string& text) { fCompletion = text; Show(); }
  void SetPrediction(const std::string& text) { fPrediction = text; Show(); }

private:
  void Show();

  IImInbox& fInbox;
  std::string fCompletion, fPrediction;
};

class TWaylandHint : public IHintPopup {
public:
  enum class EKind { Completion, Prediction };
  TWaylandHint(TWaylandOffers& offers, EKind kind) : fOffers(offers), fKind(kind) {}

  void SetText(const std::string& t) override;
  // Messages have no place of their own on a Wayland desktop: the debug
  // log keeps them.
  void ShowWarn(const std::string& t) override;
  void ShowAlert(const std::string& t) override;
  void setPosition(bool) override {}
  void setTextMode(eTextMode m) override { fTextMode = m; }
  eTextMode textMode() const override { return fTextMode; }
  void setReplaceType(eReplaceType t) override { fReplaceType = t; }
  eReplaceType replaceType() const override { return fReplaceType; }
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  // The field draws the offer in its own look.
  void setShortHints(bool) override {}
  void setFontSize(int) override {}
  void setTransparency(uint8_t) override {}
  void setHintAtBottom(bool) override {}
  void setEnableTransparentEffects(bool) override {}
  void setMonochrome(bool) override {}

private:
  void Offer(const std::string& text);

  TWaylandOffers& fOffers;
  EKind fKind;
  eTextMode fTextMode = TM_NONE;
  eReplaceType fReplaceType = RT_NONE;
};

}  // namespace vorn
