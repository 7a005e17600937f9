/*
 * Names the two crash report files in the configuration folder, builds the prelude that the
 * platform handlers copy ahead of time from the shared report helpers, and turns a saved report
 * back into readable text for the next start.
 */
#include "errors/CrashReport.h"

#include "common/StringList.h"
#include "common/VornCommon.h"
#include "errors/ErrorReport.h"
#include "errors/StackTrace.h"

namespace vorn {

const char* const kCrashReportEnd =
    "------------------------------------------------------------------------------\n";

std::string CrashReportPath() { return get_config_dir() + "CrashReport.txt"; }
std::string OldCrashReportPath() { return get_config_dir() + "CrashReport.old.txt"; }

std::string CrashReportPrelude() {
  return Separator() + "\n" + ApplicationLines() + Separator() + "\n" + SystemSection() + Separator() + "\n";
}

std::string ReadableCrashReport(const std::string& fileText) {
  std::string readable;
  for (const std::string& line : SplitLines(fileText)) readable += DemangleTraceLine(line) + "\n";
  return readable;
}

}  // namespace vorn
