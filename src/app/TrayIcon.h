// The tray icon: tooltip, menu, balloons and the tag that says what a click
// on the balloon shown means (0 opens the options window, 1 the download).
#pragma once
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <string>

namespace vorn {

class TVornTray : public QObject {
  Q_OBJECT
public:
  static constexpr int BalloonShowsOptions = 0;
  static constexpr int BalloonShowsDownload = 1;

  TVornTray(const QIcon& icon, QMenu* menu, QObject* parent);

  // False when the desktop has no notification area to dock into.
  bool Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
  void SetHint(const std::string& text);
  std::string Hint() const { return fIcon.toolTip().toStdString(); }
  // Replaces any balloon on show; the tag goes with it.
  void ShowBalloon(const std::string& title, const std::string& text, int ms, int tag);
  int Tag() const { return fTag; }
  void setTag(int tag) { fTag = tag; }
  void Deactivate() { fIcon.hide(); }
  // The last balloon asked for, as the user would read it.
  const std::string& LastBalloonTitle() const { return fLastTitle; }

signals:
  // A left click or a double click on the icon: the user asks for the options.
  void Clicked();
  void BalloonClicked();

private:
  QSystemTrayIcon fIcon;
  int fTag = BalloonShowsOptions;
  std::string fLastTitle;
};

}  // namespace vorn
