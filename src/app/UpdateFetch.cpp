#include "app/UpdateFetch.h"

#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include "errors/ErrorGuard.h"

namespace vorn {

namespace {

// The system's certificate authorities, or those of the file SSL_CERT_FILE
// names in their place, as OpenSSL's own programs take it (Qt does not look
// at it). The system's are left to Qt to load when the connection needs them,
// off this thread: reading them all here held the keys up for seconds.
QSslConfiguration TlsConfiguration() {
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  const QString file = qEnvironmentVariable("SSL_CERT_FILE");
  if (!file.isEmpty()) conf.setCaCertificates(QSslCertificate::fromPath(file));
  return conf;
}

}  // namespace

TUpdateFetch::TUpdateFetch(QObject* parent) : QObject(parent) {
  fDeadline.setSingleShot(true);
  connect(&fDeadline, &QTimer::timeout, this, Guarded([this] {
            if (fReply) fReply->abort();
          }));
}

bool TUpdateFetch::Start(const std::string& url, int timeoutMs, TDone done) {
  if (fRunning) return false;
  fRunning = true;
  fDone = std::move(done);
  fBody.clear();
  fTooLarge = false;
  const QUrl address(QString::fromStdString(url));
  if (!address.isValid() || address.scheme() != "https") {
    QTimer::singleShot(0, this, Guarded([this] { Finish(false); }));
    return true;
  }
  QNetworkRequest request(address);
  request.setSslConfiguration(TlsConfiguration());
  // A redirect may only go to another https address.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setHeader(QNetworkRequest::UserAgentHeader, "Vorn update check");
  fReply = fNet.get(request);
  connect(fReply, &QNetworkReply::metaDataChanged, this, Guarded([this] {
            const QVariant length = fReply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > static_cast<qint64>(MaxPadBytes)) {
              fTooLarge = true;
              fReply->abort();
            }
          }));
  connect(fReply, &QNetworkReply::readyRead, this, Guarded([this] {
            fBody += fReply->readAll();
            if (static_cast<size_t>(fBody.size()) > MaxPadBytes) {
              fTooLarge = true;
              fReply->abort();
            }
          }));
  connect(fReply, &QNetworkReply::finished, this, Guarded([this] {
            fReply->deleteLater();
            bool ok = false;
            try {
              if (!fTooLarge) fBody += fReply->readAll();
              ok = fReply->error() == QNetworkReply::NoError && !fTooLarge &&
                   static_cast<size_t>(fBody.size()) <= MaxPadBytes;
            } catch (...) {
              // The fetch is over all the same, or no later check could start.
              Finish(false);
              throw;
            }
            Finish(ok);
          }));
  fDeadline.start(timeoutMs);
  return true;
}

void TUpdateFetch::Finish(bool ok) {
  fDeadline.stop();
  fRunning = false;
  TFetchResult result;
  result.ok = ok;
  if (ok) result.body = fBody.toStdString();
  fBody.clear();
  TDone done = std::move(fDone);
  fDone = nullptr;
  if (done) done(result);
}

}  // namespace vorn
