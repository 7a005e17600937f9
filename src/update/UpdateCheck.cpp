/*
 * Decides when an update check is due, turns one fetch outcome into the settings record and the
 * flags the caller acts on, shows the interactive dialogs and builds the About-tab labels.
 * RunUpdateCheck starts from a copy of the previous record and overwrites it from a TWebUpdate
 * check. ShowUpdateOutcome and UpdateCheckLabels only read the result or the record that this
 * produces.
 */
#include "update/UpdateCheck.h"

#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "update/DayNumbers.h"

namespace vorn {

std::string PadFeedUrl() { return VORN_PAD_URL; }
std::string WebSiteUrl() { return VORN_WEBSITE_URL; }

bool UpdateCheckDue(double now, int32_t lastUpdateCheckDate) {
  // With a stored date of 0, meaning never checked, any now of day 30 or later counts as due.
  return WholeDaysBetween(now, lastUpdateCheckDate) >= UpdateCheckEveryDays;
}

TUpdateCheckResult RunUpdateCheck(const TFetchResult& fetch, bool silent, double now,
                                  const TUpdateRecord& previous, const std::string& padUrl) {
  TUpdateCheckResult result;
  result.silent = silent;
  result.record = previous;
  if (padUrl.empty()) {
    result.noSource = true;
    return result;
  }
  TWebUpdate update;
  update.CheckForUpdate(fetch);
  result.state = update.UpdateState();
  result.record.latestVersion = update.LatestVersionAsString();
  // A failed check is tried again the next day.
  if (result.state != usErrorParsing && result.state != usErrorLoading)
    result.record.lastUpdateCheckDate = static_cast<int32_t>(WholeDaysBetween(now, 0));
  result.record.downloadUrl = update.DownloadUrl();
  result.recordChanged = true;
  // The balloon is only for silent checks; an interactive check reports through ShowUpdateOutcome
  // instead.
  result.showBalloon = silent && result.state == usNewer;
  return result;
}

void ShowUpdateOutcome(const TUpdateCheckResult& result) {
  if (result.silent) return;
  if (result.noSource) {
    InfoBox(NoUpdateSourceText);
    return;
  }
  switch (result.state) {
    case usNewer:
      if (Shell().MessageBox("A new version of Vorn is available. Download it now?", "",
                             TMsgIcon::Information, TMsgButtons::YesNo) == mrYes &&
          !OpenDownloadUrl(result.record.downloadUrl, RefUpdate))
        ErrorBox(DownloadErrorText);
      break;
    case usOlder:
      ErrorBox(
          "Latest version is older than current. You are either using a Beta version, or "
          "there has been an error.");
      break;
    case usUpToDate: ErrorBox("Vorn is up to date"); break;
    case usErrorParsing:
      ErrorBox("Unknown error checking for an update. Please try again later");
      break;
    case usErrorLoading:
      ErrorBox("Error checking for an update. Please check your internet connection.");
      break;
    case usUnChecked: break;
  }
}

bool OpenLatestVersionPage(const TUpdateRecord& record) {
  return OpenDownloadUrl(record.downloadUrl, RefUpdate2);
}

TUpdateLabels UpdateCheckLabels(const TUpdateRecord& record, double now) {
  TUpdateLabels labels;
  labels.latest = record.latestVersion;
  // Example: a check stored on day 100 with now at 112.7 leaves 30 - 12 = 18 days, and from day
  // 130 on the remainder is 0 or less, so the label says today.
  const int64_t remaining =
      UpdateCheckEveryDays - WholeDaysBetween(now, record.lastUpdateCheckDate);
  labels.nextCheck = remaining > 0
                         ? "Next version check due in " + std::to_string(remaining) + " days"
                         : "Next version check scheduled today";
  return labels;
}

}  // namespace vorn
