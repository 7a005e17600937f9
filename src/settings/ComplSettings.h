// Completion settings and the hidden state of the update check.
#pragma once
#include "settings/StreamSettings.h"

namespace vorn {

class TComplSettings : public TStreamSettings {
public:
  const std::string& LatestVersion() const { return FLatestVersion; }
  void setLatestVersion(const std::string& v) { FLatestVersion = v; }
  int LastUpdateCheckDate() const { return FLastUpdateCheckDate; }
  void setLastUpdateCheckDate(int v) { FLastUpdateCheckDate = v; }
  const std::string& DownloadUrl() const { return FDownloadUrl; }
  void setDownloadUrl(const std::string& v) { FDownloadUrl = v; }
  bool CompletionEnabled() const { return FCompletionEnabled; }
  void setCompletionEnabled(bool v) { FCompletionEnabled = v; }
  bool ShowFullWords() const { return FshowFullWords; }
  void setShowFullWords(bool v) { FshowFullWords = v; }
  bool ShowTypos() const { return FShowTypos; }
  void setShowTypos(bool v) { FShowTypos = v; }
  bool UseShortHints() const { return FShortHints; }
  void setUseShortHints(bool v) { FShortHints = v; }
  bool ShowAdvancedCompletionHints() const { return FShowAdvancedCompletionHints; }
  void setShowAdvancedCompletionHints(bool v) { FShowAdvancedCompletionHints = v; }
  bool PredictiveTextEnabled() const { return FPredictiveTextEnabled; }
  void setPredictiveTextEnabled(bool v) { FPredictiveTextEnabled = v; }

protected:
  std::string FLatestVersion;
  int FLastUpdateCheckDate = 0;
  std::string FDownloadUrl;
  bool FCompletionEnabled = false, FshowFullWords = false, FShowTypos = false, FShortHints = false,
       FShowAdvancedCompletionHints = false, FPredictiveTextEnabled = false;
};

}  // namespace vorn
