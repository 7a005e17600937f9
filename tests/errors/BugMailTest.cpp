// The mailto: link that carries a report.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "errors/BugMail.h"

namespace vorn::test {
namespace {

// Reads the body query item fully decoded, so percent escapes come back as the report text they
// carry.
std::string Body(const TMailLink& mail) {
  return QUrlQuery(mail.url).queryItemValue("body", QUrl::FullyDecoded).toStdString();
}

TEST(BugMail, AddressSubjectAndBodyWithCrLf) {
  // The report's bare LF line ends must come back as CRLF, and '&', '=' and '?' must stay body
  // text rather than split the query.
  const TMailLink mail = BugReportMailLink("bugs@example.org", "line one & two\nline=3?\n");
  EXPECT_FALSE(mail.shortened);
  EXPECT_EQ(mail.url.scheme(), "mailto");
  EXPECT_EQ(mail.url.path(), "bugs@example.org");
  EXPECT_EQ(QUrlQuery(mail.url).queryItemValue("subject", QUrl::FullyDecoded), "Vorn Automated Bug Report");
  EXPECT_EQ(Body(mail), "line one & two\r\nline=3?\r\n");
}

TEST(BugMail, LongReportsAreCutAtALineEndAndSaySo) {
  std::string report;
  // 2000 lines of about 20 bytes each are far longer than every limit tried below, so each case
  // must be shortened.
  for (int i = 0; i < 2000; ++i) report += "line " + std::to_string(i) + " of the report\n";
  struct {
    size_t max;
  } cases[] = {{8000}, {2000}, {600}};
  for (const auto& c : cases) {
    const TMailLink mail = BugReportMailLink("bugs@example.org", report, c.max);
    EXPECT_TRUE(mail.shortened);
    EXPECT_LE(static_cast<size_t>(mail.url.toEncoded().size()), c.max);
    const std::string body = Body(mail);
    const size_t note = body.find("[The report was too long for an e-mail link");
    ASSERT_NE(note, std::string::npos);
    const std::string kept = body.substr(0, note);
    // The kept part ends with a whole report line and an empty line before the note, or is empty
    // when no line fits.
    EXPECT_TRUE(kept.empty() || kept.ends_with("of the report\r\n\r\n")) << kept.substr(kept.size() - 30);
    // What is kept is the report's beginning, whole lines of it.
    std::string keptLines = QString::fromStdString(kept).replace("\r\n", "\n").toStdString();
    keptLines.pop_back();  // the note's own line break
    EXPECT_EQ(report.substr(0, keptLines.size()), keptLines);
  }
}

}  // namespace
}  // namespace vorn::test
