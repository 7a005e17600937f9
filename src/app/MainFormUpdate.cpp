// The update check on the main form: the timer, the Refresh button, the
// About page's labels and the tray balloon. The fetch runs in the
// background; its answer is handled when it arrives.
#include "app/MainForm.h"
#include "errors/ErrorGuard.h"
#include "update/DayNumbers.h"

namespace vorn {

TUpdateRecord TfrmVorn::UpdateRecord() const {
  TUpdateRecord r;
  r.latestVersion = fSession->settings().LatestVersion();
  r.lastUpdateCheckDate = fSession->settings().LastUpdateCheckDate();
  r.downloadUrl = fSession->settings().DownloadUrl();
  return r;
}

void TfrmVorn::UpdateCheckLabels() {
  const TUpdateLabels labels = vorn::UpdateCheckLabels(UpdateRecord(), DateTimeNow());
  // Before the first check the label keeps saying that nothing is known.
  lblLatest->setText(LinkText(labels.latest.empty() ? QString("Latest version not known")
                                                    : QString::fromStdString(labels.latest)));
  lblNextCheckDue->setText(QString::fromStdString(labels.nextCheck));
}

void TfrmVorn::tmUpdateCheckTimer() {
  tmUpdateCheck.setInterval(UpdateCheckIntervalMs);
  if (UpdateCheckDue(DateTimeNow(), fSession->settings().LastUpdateCheckDate())) RunUpdateCheck(true);
}

void TfrmVorn::RunUpdateCheck(bool silent) {
  if (fFetch.Running()) {
    // The answer on its way is shown to whoever asked last.
    fCheckSilent = fCheckSilent && silent;
    return;
  }
  fCheckSilent = silent;
  if (fFolders.padUrl.empty()) {
    FinishUpdateCheck(TFetchResult{});
    return;
  }
  fFetch.Start(fFolders.padUrl, fFolders.fetchTimeoutMs,
               Guarded([this](const TFetchResult& fetch) { FinishUpdateCheck(fetch); }));
}

void TfrmVorn::FinishUpdateCheck(const TFetchResult& fetch) {
  const TUpdateCheckResult result =
      vorn::RunUpdateCheck(fetch, fCheckSilent, DateTimeNow(), UpdateRecord(), fFolders.padUrl);
  if (result.recordChanged) {
    fSession->settings().setLatestVersion(result.record.latestVersion);
    fSession->settings().setLastUpdateCheckDate(result.record.lastUpdateCheckDate);
    fSession->settings().setDownloadUrl(result.record.downloadUrl);
    fSession->settings().setChanged(true);
  }
  UpdateCheckLabels();
  if (result.showBalloon) {
    SetTrayTooltip(UpdateTrayHint);
    fTray->ShowBalloon(UpdateBalloonTitle, UpdateBalloonText, 60000, TVornTray::BalloonShowsDownload);
  }
  ShowUpdateOutcome(result);
}

}  // namespace vorn
