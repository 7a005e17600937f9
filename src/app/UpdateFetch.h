// Fetches the PAD file without blocking: the answer arrives through the
// event loop while keys go on being processed. Only https; a response over
// MaxPadBytes or one that takes longer than the timeout is a failed fetch.
#pragma once
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QNetworkReply>
#include <QTimer>
#include <functional>
#include <string>

#include "update/WebUpdate.h"

namespace vorn {

class TUpdateFetch : public QObject {
public:
  static constexpr int DefaultTimeoutMs = 30000;
  using TDone = std::function<void(const TFetchResult&)>;

  explicit TUpdateFetch(QObject* parent = nullptr);
  // done runs once, from the event loop. False (done never runs) while an
  // earlier fetch is still under way.
  bool Start(const std::string& url, int timeoutMs, TDone done);
  bool Running() const { return fRunning; }

private:
  void Finish(bool ok);

  QNetworkAccessManager fNet;
  QPointer<QNetworkReply> fReply;
  QTimer fDeadline;
  QByteArray fBody;
  TDone fDone;
  bool fRunning = false;
  bool fTooLarge = false;
};

}  // namespace vorn
