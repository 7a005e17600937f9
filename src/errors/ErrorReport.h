// The text of the error report: the message shown to the user and the
// technical details. It names the error and where it happened, never what
// the user typed.
#pragma once
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "errors/StackTrace.h"

namespace vorn {

extern const char* const ErrorText;  // the fixed lines above the message

struct TErrorFacts {
  std::string className;
  std::string message;     // ends with a full stop
  TStackTrace throwStack;  // empty when the throw was not seen
};

// Vorn's errors name their class; others are named by their demangled type.
std::string ErrorClassName(const std::exception& error);
std::string WithFullStop(const std::string& message);
TErrorFacts ErrorFacts(const std::exception& error);

std::string Separator();                   // 78 hyphens
std::string ReportTime(std::time_t when);  // local "YYYY-MM-DD hh:mm:ss"
std::string ApplicationFile();
// "Application title/version/file: ...", one line each.
std::string ApplicationLines();

// The text the message box shows: the fixed text and the message.
std::string MessageText(const TErrorFacts& facts);
// The first part of the details: when, which program, which error.
std::string DetailsHeader(const TErrorFacts& facts, std::time_t now);
// The rest: stacks, system, modules, and the controls hierarchy (innermost
// first, each "Class "name""); reportStack is where the report was made.
std::string BuildReport(const TErrorFacts& facts, const TStackTrace& reportStack,
                        const std::vector<std::string>& controls);
// The system facts, also written ahead of time for a crash report.
std::string SystemSection();

}  // namespace vorn
