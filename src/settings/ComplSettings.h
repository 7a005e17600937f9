// Completion settings and the hidden state of the update check.
#pragma once
#include "settings/StreamSettings.h"

// One line per setting, in property order: X(kind, Name, FField, attributes...)
#define VORN_PROPERTIES_TComplSettings(X)                                                              \
  X(String, LatestVersion, FLatestVersion, THideAttribute())                                           \
  X(Integer, LastUpdateCheckDate, FLastUpdateCheckDate, THideAttribute())                              \
  X(String, DownloadUrl, FDownloadUrl, THideAttribute())                                               \
  X(Boolean, CompletionEnabled, FCompletionEnabled, TSectionAttribute("Completion"))                   \
  X(Boolean, ShowFullWords, FshowFullWords, TSectionAttribute("Completion"))                           \
  X(Boolean, ShowTypos, FShowTypos, TSectionAttribute("Completion"))                                   \
  X(Boolean, UseShortHints, FShortHints, TSectionAttribute("Completion"))                              \
  X(Boolean, ShowAdvancedCompletionHints, FShowAdvancedCompletionHints, TSectionAttribute("Completion")) \
  X(Boolean, PredictiveTextEnabled, FPredictiveTextEnabled, TSectionAttribute("Completion"))

namespace vorn {

// Adds the completion settings to the stream base. The three hidden ones are stored in the file
// under the object's default section but get no control on the option pages.
class TComplSettings : public TStreamSettings {
public:
  // Expands to one getter and one setter per line; for example, UseShortHints() reads FShortHints
  // and setUseShortHints writes it. The setters only assign, so they do not mark the settings
  // changed.
  VORN_PROPERTIES_TComplSettings(VORN_SETTING_ACCESSORS)

protected:
  // Appends this class's descriptors, then the base's, which keeps the walk order.
  void AppendProperties(TPropList& list) const override;

private:
  using Self = TComplSettings;
  // Value-initialised fields: false, 0 or empty until a file, the first-start values or a control
  // sets them.
  VORN_PROPERTIES_TComplSettings(VORN_SETTING_FIELD)
};

}  // namespace vorn
