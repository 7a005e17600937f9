/*
 * Sends each message to the desktop's notification server over the session bus without waiting for
 * an answer. The number the server answers is kept, so the next Show replaces that message instead
 * of adding another. Any failure reaches the caller's callback from the event loop, after Show has
 * returned.
 */
#include "app/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QVariantMap>

#include "errors/ErrorGuard.h"

namespace vorn {

namespace {

// A server that does not answer within this is taken for none.
constexpr int AnswerMs = 5000;

}  // namespace

void TDesktopNotifier::Show(const std::string& title, const std::string& text, int ms, TFailed failed) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    // With no bus the failure is posted through a zero-delay timer so that failed runs after Show
    // returns, as with a failed call.
    QTimer::singleShot(0, this, Guarded([failed, why = bus.lastError().message().toStdString()] {
      failed("no session bus" + (why.empty() ? std::string() : ": " + why));
    }));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "Notify");
  // A replaced id of 0 asks the server for a new message; the number of the message on show
  // replaces that message instead.
  call << QString("Vorn") << uint(fShownId) << QString("vorn") << QString::fromStdString(title)
       << QString::fromStdString(text) << QStringList() << QVariantMap() << int(ms);
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AnswerMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, Guarded([this, failed](QDBusPendingCallWatcher* w) {
            // The watcher is deleted later because it is still emitting its own finished signal
            // here.
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError())
              failed(reply.error().message().toStdString());
            else
              fShownId = reply.value();
          }));
}

}  // namespace vorn
