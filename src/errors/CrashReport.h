// The crash report: written by the handler of a fatal signal with only what
// is safe to do there, and offered at the next start.
#pragma once
#include <string>

class QWidget;

namespace vorn {

std::string CrashReportPath();     // in the configuration folder
std::string OldCrashReportPath();  // where a report goes once it was offered

// Installs the handlers for SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL,
// which write the report to path and then let the signal end the process as
// it would have. The program's facts are gathered now, while it is safe.
void InstallCrashReportAt(const std::string& path);

// The report as the next start shows it: stack names demangled.
std::string ReadableCrashReport(const std::string& fileText);

}  // namespace vorn
