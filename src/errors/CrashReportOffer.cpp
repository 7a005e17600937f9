// The application's side of the crash report: installed at start-up, offered
// at the next start in the report dialog.
#include <cstdio>

#include "common/FileUtil.h"
#include "common/Shell.h"
#include "common/VornCommon.h"
#include "errors/CrashReport.h"
#include "errors/ErrorReporting.h"
#include "errors/QtDisplayFacts.h"
#include "errors/vornExceptDlgMail.h"

namespace vorn {

void InstallCrashReport() {
  UseQtDisplayFacts();
  InstallCrashReportAt(CrashReportPath());
}

void OfferPreviousCrashReport(QWidget* owner) {
  const std::string path = CrashReportPath();
  if (!FileExists(path)) return;
  const std::string report = ReadFileBytes(path);
  // Offered once: kept beside, so the next start does not ask again.
  std::rename(path.c_str(), OldCrashReportPath().c_str());
  const int answer = Shell().MessageBox(ProgramName + " ended unexpectedly when it last ran, and wrote a report "
                                        "about it. Do you want to see the report?",
                                        "", TMsgIcon::Question, TMsgButtons::YesNo);
  if (answer == mrYes) ShowCrashReport(owner, ReadableCrashReport(report));
}

}  // namespace vorn
