/*
 * Builds the mailto: link that carries an error report to the desktop's mail program,
 * percent-encoding the address, subject and body. When the full link is longer than the limit,
 * whole lines are kept from the start of the body and a note is added saying the rest is on the
 * clipboard.
 */
#include "errors/BugMail.h"

#include <QByteArray>
#include <algorithm>

namespace vorn {

const char* const BugReportSubject = "Vorn Automated Bug Report";

std::string BugReportAddress() { return VORN_BUGREPORT_EMAIL; }

namespace {

const char* const ShortenedNote =
    "\n[The report was too long for an e-mail link and was cut here. The whole report is on the "
    "clipboard: please paste it into this message.]\n";

QByteArray Encoded(const std::string& text) {
  // Line breaks in a mailto: body are CR LF.
  std::string crlf;
  for (const char c : text) {
    // Each LF gets a CR in front of it, so "a\nb" is encoded as "a\r\nb".
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return QByteArray::fromStdString(crlf).toPercentEncoding();
}

QByteArray Link(const std::string& address, const std::string& body) {
  return "mailto:" + QByteArray::fromStdString(address).toPercentEncoding("@") + "?subject=" +
         Encoded(BugReportSubject) + "&body=" + Encoded(body);
}

}  // namespace

TMailLink BugReportMailLink(const std::string& address, const std::string& body, size_t maxLength) {
  TMailLink mail;
  QByteArray link = Link(address, body);
  if (static_cast<size_t>(link.size()) > maxLength) {
    // Keep whole lines from the start while the link with the note fits.
    const size_t room = maxLength - std::min(maxLength, static_cast<size_t>(Link(address, ShortenedNote).size()));
    size_t kept = 0, used = 0;
    while (kept < body.size()) {
      // end is just past the next newline, or the end of the body when no newline is left. For
      // "ab\ncd" the line ends are 3, then 5.
      const size_t end = std::min(body.find('\n', kept), body.size() - 1) + 1;
      const size_t cost = static_cast<size_t>(Encoded(body.substr(kept, end - kept)).size());
      // Lines are counted at their encoded size, and the loop stops at the first line that does
      // not fit.
      if (used + cost > room) break;
      used += cost;
      kept = end;
    }
    link = Link(address, body.substr(0, kept) + ShortenedNote);
    mail.shortened = true;
  }
  mail.url = QUrl::fromEncoded(link, QUrl::StrictMode);
  return mail;
}

}  // namespace vorn
