// The e-mail that carries an error report: a mailto: link for the desktop's
// mail program.
#pragma once
#include <QUrl>
#include <string>

namespace vorn {

extern const char* const BugReportSubject;  // "Vorn Automated Bug Report"
// Where reports go, set when Vorn is built; empty when none is configured.
std::string BugReportAddress();

struct TMailLink {
  QUrl url;
  bool shortened = false;  // the body was cut to keep the link short enough
};

// Mail programs and desktops refuse very long links: past maxLength the body
// is cut at a line end and says so.
constexpr size_t kMaxMailLinkLength = 8000;
TMailLink BugReportMailLink(const std::string& address, const std::string& body,
                            size_t maxLength = kMaxMailLinkLength);

}  // namespace vorn
