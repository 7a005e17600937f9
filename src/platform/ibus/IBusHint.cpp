/*
 * Shows a hint through the panel interface at its fixed place, with the mode's title put in front
 * unless short hints are on. Setting a text mode hides the hint. For modes past TM_INCOMPLETE it
 * also schedules a hide after MessageMs, which the generation count lets through only while that
 * mode is still current.
 */
#include "platform/ibus/IBusHint.h"

#include "common/HintLook.h"

namespace vorn {

TIBusHint::TIBusHint(IIBusPanel& panel, TIBusHintPlace place, IWindowQueries& windows, TRunLater later)
    : fPanel(panel), fPlace(place), fWindows(windows), fLater(std::move(later)) {}

void TIBusHint::Show(const std::string& t) {
  const std::string title = fShortHints ? "" : HintTitle(fTextMode, fReplaceType);
  // If HintTitle gives T, the text t shows as "T: t".
  fPanel.ShowHint(fPlace, title.empty() ? t : title + ": " + t);
}

void TIBusHint::Hide() { fPanel.HideHint(fPlace); }

void TIBusHint::SetText(const std::string& t) {
  if (t.empty())
    Hide();
  else
    Show(t);
}

void TIBusHint::setTextMode(eTextMode m) {
  fTextMode = m;
  Hide();
  const unsigned generation = ++*fGeneration;
  // Offers stay until replaced; tips, messages and the rest go by themselves.
  if (m <= TM_INCOMPLETE) return;
  std::weak_ptr<unsigned> current = fGeneration;
  // The weak pointer fails to lock once this hint is destroyed, and a newer setTextMode changes
  // the count. Either way, the pending hide does nothing.
  fLater(MessageMs, [this, current, generation] {
    const auto now = current.lock();
    if (now && *now == generation) Hide();
  });
}

void TIBusHint::ShowWarn(const std::string& t) {
  setTextMode(TM_WARN);
  Show(t);
}

void TIBusHint::ShowAlert(const std::string& t) {
  setTextMode(TM_ALERT);
  Show(t);
}

int TIBusHint::Left() const {
  int x = 0, y = 0;
  fWindows.GetCaretScreenPos(x, y);
  return x;
}

int TIBusHint::Top() const {
  int x = 0, y = 0;
  fWindows.GetCaretScreenPos(x, y);
  return y;
}

}  // namespace vorn
