// Mapper mode on the main form: the key feed, the status panels, Record
// Dead and the coverage report.
#include "app/MainForm.h"
#include "common/DebugLog.h"
#include "common/Errors.h"

namespace vorn {

void TfrmVorn::UpdateTyped(const bool heldKeys[256], bool testing, std::string& typedText,
                           std::string& reportText) {
  VORN_ASSERT(fSession->mapper() != nullptr, "VornMain");
  fSession->mapper()->updateTyped(heldKeys, testing, typedText, reportText);
}

bool TfrmVorn::TestPending() const { return fSession->mapper() && fSession->mapper()->TestPending(); }

void TfrmVorn::ProposeNextTest() {
  VORN_ASSERT(fSession->mapper() != nullptr, "VornMain");
  std::string status, progress, log;
  fSession->mapper()->findNextTest(status, progress, fChordSplMap, log);
  DebugLog(log, logcat::MapperProposals);
  SetStatus(status, progress);
}

void TfrmVorn::btnAddClick() {
  VORN_ASSERT(fSession->mapper() != nullptr, "VornMain");
  std::string log, status, progress;
  fSession->mapper()->DoAdd(log, status, progress, fChordSplMap);
  DebugLog(log, logcat::MapperProposals);
  // Declined: the pending test stays, and so do the panels.
  if (!status.empty() || !progress.empty()) SetStatus(status, progress);
}

void TfrmVorn::aMapStatsExecute() {
  VORN_ASSERT(fSession->mapper() != nullptr, "VornMain");
  std::string report;
  fSession->mapper()->ShowStats(report);
  DebugLog(report, logcat::MapperCoverage);
}

}  // namespace vorn
