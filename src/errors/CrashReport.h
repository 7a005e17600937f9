// The crash report: written by the platform's last handler (a fatal signal,
// an unhandled exception) with only what is safe to do there, and offered
// at the next start.
#pragma once
#include <string>

namespace vorn {

std::string CrashReportPath();     // in the configuration folder
std::string OldCrashReportPath();  // where a report goes once it was offered

// Installs the handler that writes the report to path and then lets the
// process end as it would have. The program's facts are gathered now, while
// it is safe.
void InstallCrashReportAt(const std::string& path);

// The report as the next start shows it: stack names demangled.
std::string ReadableCrashReport(const std::string& fileText);

// For the handlers: the facts written ahead of time, and the report's last line.
std::string CrashReportPrelude();
extern const char* const kCrashReportEnd;

}  // namespace vorn
