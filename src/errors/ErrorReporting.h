// How the application reports what went wrong: the exception report dialog
// and the crash report, installed at start-up and offered at the next start.
#pragma once
#include <exception>

class QWidget;

namespace vorn {

// The exception report dialog for an error that reached the event loop.
void ShowExceptionReport(QWidget* owner, const std::exception& error);

// At start-up, once the configuration folder is known: a fatal signal from
// now on writes a crash report there before the process ends.
void InstallCrashReport();
// At start-up: when the last run ended in a crash, offers to show its report.
void OfferPreviousCrashReport(QWidget* owner);

}  // namespace vorn
