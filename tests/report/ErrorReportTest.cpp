// The report's text: the error's class and message, the stacks, the system.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/Errors.h"
#include "common/Version.h"
#include "common/VornCommon.h"
#include "errors/ErrorReport.h"
#include "errors/SystemFacts.h"
#include "errors/ThrowTrace.h"

namespace vorn::test {

// Its message holds a CRLF, which the facts turn into a plain newline.
struct TOddError : std::exception {
  const char* what() const noexcept override { return "odd\r\nerror"; }
};

// Exported, so that the stack can name it.
[[gnu::noinline]] void ThrowFromNamedPlace() { throw EDataErr("Error in data - duplicate: a+"); }

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ErrorFacts gives the class name, the message ending in a full stop, and a throw stack recorded
// for any thrown exception. AssertFail yields EAssertionFailed with the place in parentheses. The
// library's out_of_range text is not fixed, so only its final full stop is checked.
TEST(ErrorFacts, ClassNamesAndMessages) {
  struct {
    std::function<void()> raise;
    const char* className;
    const char* message;
  } cases[] = {
      {[] { throw EVorn("Error Message"); }, "EVorn", "Error Message."},
      {[] { throw EDataErr("bad line."); }, "EDataErr", "bad line."},
      {[] { AssertFail("Assertion failure", "replacer"); }, "EAssertionFailed", "Assertion failure (replacer)."},
      {[] { throw std::runtime_error("plain"); }, "std::runtime_error", "plain."},
      {[] { throw TOddError(); }, "vorn::test::TOddError", "odd\nerror."},
      {[] { std::vector<int>().at(3); }, "std::out_of_range", nullptr},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
      const TErrorFacts facts = ErrorFacts(e);
      EXPECT_EQ(facts.className, c.className);
      if (c.message) {
        EXPECT_EQ(facts.message, c.message);
      }
      EXPECT_EQ(facts.message.back(), '.');
      // Also what the C++ library throws passes the hook.
      EXPECT_FALSE(facts.throwStack.empty()) << c.className;
    }
  }
}

// Only a final '.' counts as present: "Why?" still gains one, and an empty message becomes ".".
TEST(ErrorFacts, FullStopAddedOnlyWhenMissing) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"Error Message", "Error Message."}, {"Done.", "Done."}, {"", "."}, {"Why?", "Why?."}};
  for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.in), c.out) << c.in;
}

// A bare throw keeps the stack of the first throw, so the first frame is ThrowFromNamedPlace and
// not this catch. With a throw stack, the header gives the exception address and the report has an
// Exception stack section.
TEST(ErrorFacts, TheThrowSiteIsKeptAlsoThroughARethrow) {
  try {
    try {
      ThrowFromNamedPlace();
    } catch (...) {
      throw;
    }
  } catch (const std::exception& e) {
    const TErrorFacts facts = ErrorFacts(e);
    ASSERT_FALSE(facts.throwStack.empty());
    const std::vector<std::string> lines = DescribeStack(facts.throwStack);
    EXPECT_TRUE(Has(lines.front(), "vorn::test::ThrowFromNamedPlace()")) << lines.front();
    const std::string header = DetailsHeader(facts, 0);
    EXPECT_TRUE(Has(header, "Exception address: 0x"));
    EXPECT_TRUE(Has(BuildReport(facts, CaptureStack(), {}), "Exception stack\nStack list, generated "));
  }
}

// An exception built but never thrown has no throw stack. The header omits the address and the
// report says not recorded, yet still lists the main thread's call stack.
TEST(ErrorFacts, AnErrorNotThrownHasNoThrowStackAndTheReportSaysSo) {
  const std::runtime_error made("made, not thrown");
  const TErrorFacts facts = ErrorFacts(made);
  EXPECT_TRUE(facts.throwStack.empty());
  EXPECT_FALSE(Has(DetailsHeader(facts, 0), "Exception address"));
  const std::string report = BuildReport(facts, CaptureStack(), {});
  EXPECT_TRUE(Has(report, "Exception stack: not recorded"));
  EXPECT_TRUE(Has(report, "Call stack for main thread\nStack list, generated "));
}

// MessageText is the fixed paragraph, a blank line and then the message. DetailsHeader opens with
// 78 dashes and takes the report time in seconds, here 86400 * 365, and shows it as ReportTime
// formats it.
TEST(Report, MessageAndDetailsHeader) {
  ProgramName = "Vorn";
  const TErrorFacts facts{"EVorn", "Error Message.", {}};
  EXPECT_EQ(MessageText(facts),
            "There was an error during the execution of this program.\n"
            "If you continue the application might become unstable and corrupt your data.\n"
            "It is recommended that you save your work and close the application.\n"
            "Please send a report to help other users avoid seeing the same problem.\n"
            "\nError Message.");
  const std::string header = DetailsHeader(facts, 86400 * 365);
  const std::string sep = std::string(78, '-') + "\n";
  EXPECT_EQ(header.substr(0, sep.size()), sep);
  for (const std::string& line : std::vector<std::string>{
           "Log with technical details. Generated on " + ReportTime(86400 * 365) + ".",
        std::string("Please send it to the developers so they can fix the issue and help other users avoid the same "
                    "problem."),
        "Application title: Vorn", "Application version: " + GetVersionStr(), "Application file: " + ApplicationFile(),
        std::string("Exception class: EVorn"), std::string("Exception message: Error Message.")})
    EXPECT_TRUE(Has(header, line + "\n")) << line;
}

// Each part is searched for from where the one before was found, so the test fails if any section
// is missing or out of order. Each system line is matched by its text up to the colon and the
// space after it, and the control names come one per line in the order given.
TEST(Report, SectionsInOrder) {
  const TErrorFacts facts{"EVorn", "x.", {}};
  const std::string report = BuildReport(facts, CaptureStack(), {"QLineEdit \"edtValue\"", "TdlgChordInput \"\""});
  std::vector<std::string> order = {"Main thread ID = ", "Exception thread ID = ", "Call stack for main thread"};
  const std::vector<std::string> system = SystemLines();
  ASSERT_EQ(system.front().rfind("System   : ", 0), 0u) << system.front();
  for (const std::string& line : system) order.push_back(line.substr(0, line.find(':') + 2));
  order.push_back("List of loaded modules:");
  order.push_back("Active Controls hierarchy:\nQLineEdit \"edtValue\"\nTdlgChordInput \"\"\n");
  size_t at = 0;
  for (const std::string& part : order) {
    const size_t found = report.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    at = found;
  }
}

}  // namespace
}  // namespace vorn::test
