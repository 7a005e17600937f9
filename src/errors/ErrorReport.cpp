/*
 * Turns a caught exception into report text: ErrorFacts gathers the class name, a normalized
 * message and the stack recorded at the throw; MessageText gives the dialog's short text,
 * DetailsHeader the opening of the technical log, and BuildReport the stacks, system facts,
 * modules and controls that follow. SystemSection and ApplicationLines are also reused by the
 * crash report prelude. Sections are divided by the 78-hyphen Separator line.
 */
#include "errors/ErrorReport.h"

#include <cinttypes>
#include <cstdio>
#include <typeinfo>

#include "common/Errors.h"
#include "common/LocalTime.h"
#include "common/Version.h"
#include "common/VornCommon.h"
#include "errors/SystemFacts.h"
#include "errors/ThrowTrace.h"

namespace vorn {

const char* const ErrorText =
    "There was an error during the execution of this program.\n"
    "If you continue the application might become unstable and corrupt your data.\n"
    "It is recommended that you save your work and close the application.\n"
    "Please send a report to help other users avoid seeing the same problem.\n"
    "\n";

std::string ErrorClassName(const std::exception& error) {
  // The dynamic type decides: a Vorn error reports its own class name, and any other exception
  // reports the demangled name of its most derived type, because typeid on a polymorphic reference
  // looks at the object.
  if (const auto* own = dynamic_cast<const EVorn*>(&error)) return own->className();
  return Demangle(typeid(error).name());
}

std::string WithFullStop(const std::string& message) {
  // An empty message becomes a lone full stop.
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

TErrorFacts ErrorFacts(const std::exception& error) {
  TErrorFacts facts;
  facts.className = ErrorClassName(error);
  // Line breaks come as the platform writes them.
  std::string message;
  const std::string raw = error.what();
  for (size_t i = 0; i < raw.size(); ++i) {
    // A lone carriage return and a CRLF pair each become one line feed, so "a\r\nb\rc" yields
    // "a\nb\nc" and then "a\nb\nc.".
    if (raw[i] == '\r') {
      message += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else {
      message += raw[i];
    }
  }
  facts.message = WithFullStop(message);
  ThrowStackOf(error, facts.throwStack);
  return facts;
}

std::string Separator() { return std::string(78, '-'); }

std::string ReportTime(std::time_t when) {
  const std::tm local = LocalTime(when);
  char text[32];
  // The 32-byte buffer holds the 19 characters of this format with room to spare.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string ApplicationFile() {
  const std::string exe = get_exe_path();
  return exe.empty() ? "unknown" : exe;
}

std::string ApplicationLines() {
  return "Application title: " + ProgramName + "\nApplication version: " + GetVersionStr() +
         "\nApplication file: " + ApplicationFile() + "\n";
}

std::string MessageText(const TErrorFacts& facts) { return std::string(ErrorText) + facts.message; }

std::string DetailsHeader(const TErrorFacts& facts, std::time_t now) {
  std::string s = Separator() + "\n";
  s += "Log with technical details. Generated on " + ReportTime(now) + ".\n";
  s += "Please send it to the developers so they can fix the issue and help other users avoid the same problem.\n";
  s += ApplicationLines();
  s += Separator() + "\n";
  s += "Exception class: " + facts.className + "\n";
  s += "Exception message: " + facts.message + "\n";
  if (!facts.throwStack.empty()) {
    char address[32];
    // The exception address is the first frame of the throw stack, printed as lowercase hex after
    // 0x.
    std::snprintf(address, sizeof address, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(facts.throwStack.frames.front()));
    s += std::string("Exception address: ") + address + "\n";
  }
  s += Separator() + "\n";
  return s;
}

namespace {

void AddStack(std::string& s, const char* title, const TStackTrace& trace) {
  s += std::string(title) + "\n";
  // Each stack states its own capture time, which can differ from the report's time.
  s += "Stack list, generated " + ReportTime(trace.taken) + "\n";
  for (const std::string& line : DescribeStack(trace)) s += line + "\n";
}

}  // namespace

std::string SystemSection() {
  std::string s;
  for (const std::string& line : SystemLines()) s += line + "\n";
  return s;
}

std::string BuildReport(const TErrorFacts& facts, const TStackTrace& reportStack,
                        const std::vector<std::string>& controls) {
  // The program runs on one thread: the error's thread is the main thread.
  const unsigned long thread = CurrentThreadNumber();
  std::string s = "Main thread ID = " + std::to_string(thread) + "\n";
  s += "Exception thread ID = " + std::to_string(thread) + "\n";
  s += Separator() + "\n";
  // When no throw stack was recorded, the report stack is the only one shown, and the note tells
  // the reader so.
  if (!facts.throwStack.empty()) {
    AddStack(s, "Exception stack", facts.throwStack);
  } else {
    s += "Exception stack: not recorded (the error was not thrown where Vorn could see it);\n"
         "the call stack below is where the report was made.\n";
  }
  if (!reportStack.empty()) AddStack(s, "Call stack for main thread", reportStack);
  s += SystemSection();
  s += Separator() + "\n";
  const std::vector<std::string> modules = ModuleLines();
  // An empty module or control list leaves out its heading and separator entirely.
  if (!modules.empty()) {
    s += "List of loaded modules:\n";
    for (const std::string& line : modules) s += line + "\n";
    s += Separator() + "\n";
  }
  if (!controls.empty()) {
    s += "Active Controls hierarchy:\n";
    for (const std::string& line : controls) s += line + "\n";
    s += Separator() + "\n";
  }
  return s;
}

}  // namespace vorn
