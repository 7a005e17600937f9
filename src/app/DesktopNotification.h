// A message shown by the desktop's own notifications
// (org.freedesktop.Notifications on the session bus): for a Vorn that has no
// tray icon to show a balloon from, or that runs as the input method.
// Nothing waits for the server: typing goes on whatever it does.
#pragma once
#include <QObject>
#include <functional>
#include <string>

namespace vorn {

class TDesktopNotifier : public QObject {
public:
  // What becomes of a message no server took, with the reason; called on
  // this thread, after Show has returned.
  using TFailed = std::function<void(const std::string& reason)>;

  explicit TDesktopNotifier(QObject* parent = nullptr) : QObject(parent) {}
  // Shows title and text for about ms milliseconds; replaces the message
  // shown before.
  void Show(const std::string& title, const std::string& text, int ms, TFailed failed);

private:
  unsigned fShownId = 0;  // the server's number for the message on show
};

}  // namespace vorn
