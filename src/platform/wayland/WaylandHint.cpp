#include "platform/wayland/WaylandHint.h"

#include "common/DebugLog.h"
#include "platform/wayland/InputMethodSession.h"

namespace vorn {

void TWaylandOffers::Show() {
  // The session shows it unless the field shows it already (a new field shows none).
  const std::string& offer = fCompletion.empty() ? fPrediction : fCompletion;
  fInbox.Post([offer](TInputMethodSession& session, uint32_t nowMs) { session.ShowOffer(offer, nowMs); });
}

void TWaylandHint::Offer(const std::string& text) {
  if (fKind == EKind::Completion)
    fOffers.SetCompletion(text);
  else
    fOffers.SetPrediction(text);
}

void TWaylandHint::SetText(const std::string& t) {
  // Only an offer Space takes goes into the field; tips and typo notes do not.
  if (fTextMode == TM_REPLACE && fReplaceType != RT_NONE) return Offer(t);
  Offer("");
  if (!t.empty()) DebugLog("Hint: " + t, logcat::Decisions);
}

void TWaylandHint::ShowWarn(const std::string& t) {
  Offer("");
  DebugLog("Warning: " + t, logcat::Decisions);
}

void TWaylandHint::ShowAlert(const std::string& t) {
  Offer("");
  DebugLog("Alert: " + t, logcat::Decisions);
}

}  // namespace vorn
