/*
 * Pushes every setting into the text model, the key pipe and both hint popups in a fixed order:
 * word settings, chord mode, each popup's look, hint and path settings, then each popup's
 * placement. Both popups get the same look and placement values.
 */
#include "session/ApplySettings.h"

#include <algorithm>

namespace vorn {

namespace {

void ApplyLook(const TVornSettings& settings, IHintPopup& popup) {
  popup.setShortHints(settings.UseShortHints());
  // The file may hold any number; the popup takes a byte.
  popup.setTransparency(static_cast<uint8_t>(std::clamp(settings.Transparency(), 0, 255)));
  popup.setMonochrome(settings.Monochrome());
  popup.setEnableTransparentEffects(settings.EnableTransparentEffects());
}

void ApplyPlacement(const TVornSettings& settings, IHintPopup& popup) {
  popup.setHintAtBottom(settings.HintAtBottomOfScreen());
  popup.setFontSize(settings.FontSize());
}

}  // namespace

void ApplySettings(TVornSettings& settings, TReplacer& replacer, IHintPopup& hint, IHintPopup& predHint,
                   TKeyPipe& keys, const TDataFolders& folders) {
  ApplyWordSettings(settings, replacer);
  keys.SetChordsByPosition(settings.ChordsByKeyPosition());
  ApplyLook(settings, hint);
  ApplyLook(settings, predHint);
  ApplyHintAndPathSettings(settings, replacer, folders);
  ApplyPlacement(settings, hint);
  ApplyPlacement(settings, predHint);
}

}  // namespace vorn
