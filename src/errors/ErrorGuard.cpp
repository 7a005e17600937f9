/*
 * Keeps the report dialog's owner and a flag that allows one report dialog at a time; each error
 * reaches standard error and the log first.
 */
#include "errors/ErrorGuard.h"

#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <string>

#include "common/DebugLog.h"
#include "errors/ErrorReport.h"
#include "errors/ErrorReporting.h"

namespace vorn {

namespace {

QPointer<QWidget> gOwner;
bool gReporting = false;

}  // namespace

void SetErrorOwner(QWidget* owner) { gOwner = owner; }

void ReportError(const std::exception& error) {
  const std::string text = ErrorClassName(error) + ": " + error.what();
  std::fprintf(stderr, "Vorn: %s\n", text.c_str());
  try {
    DebugLog("Error: " + text, logcat::TextSteps);
    // A nested call returns here without clearing the flag; the outer call clears it once its
    // dialog closes.
    if (gReporting) return;
    gReporting = true;
    ShowExceptionReport(gOwner.data(), error);
  } catch (...) {
    // The report itself failed: standard error already has the text.
  }
  gReporting = false;
}

}  // namespace vorn
