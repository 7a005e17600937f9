#include "app/TrayIcon.h"

#include "errors/ErrorGuard.h"

namespace vorn {

TVornTray::TVornTray(const QIcon& icon, QMenu* menu, QObject* parent) : QObject(parent), fIcon(icon, this) {
  fIcon.setContextMenu(menu);
  // StatusNotifier trays send a single click only; XEmbed trays send a click
  // and then a double click, and the options window just stays up.
  connect(&fIcon, &QSystemTrayIcon::activated, this, Guarded([this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) emit Clicked();
          }));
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
