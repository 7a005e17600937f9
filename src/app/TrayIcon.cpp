#include "app/TrayIcon.h"

namespace vorn {

TVornTray::TVornTray(const QIcon& icon, QMenu* menu, QObject* parent) : QObject(parent), fIcon(icon) {
  fIcon.setContextMenu(menu);
  connect(&fIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) emit DoubleClicked();
  });
  connect(&fIcon, &QSystemTrayIcon::messageClicked, this, &TVornTray::BalloonClicked);
  fIcon.show();
}

void TVornTray::SetHint(const std::string& text) { fIcon.setToolTip(QString::fromStdString(text)); }

void TVornTray::ShowBalloon(const std::string& title, const std::string& text, int ms, int tag) {
  fTag = tag;
  fLastTitle = title;
  fIcon.showMessage(QString::fromStdString(title), QString::fromStdString(text), QSystemTrayIcon::Information,
                    ms);
}

}  // namespace vorn
