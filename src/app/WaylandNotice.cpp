/*
 * Detects a Wayland session from its environment and tells the user how far Vorn can reach there.
 * The notice goes to standard error and to a tray balloon or, without a tray, to a non-modal box.
 */
#include "app/WaylandNotice.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/TrayIcon.h"

namespace vorn {

namespace {

constexpr int NoticeMs = 20000;

}  // namespace

std::string WaylandSessionNotice(const char* waylandDisplay, const char* sessionType) {
  // Either a non-empty WAYLAND_DISPLAY or a session type of exactly "wayland" counts; with both
  // unset the notice is empty.
  const bool wayland =
      (waylandDisplay && *waylandDisplay) || (sessionType && std::string_view(sessionType) == "wayland");
  if (!wayland) return "";
  return "This is a Wayland session: Vorn can only hear and type into windows of programs that run under X11 "
         "(Xwayland). Native Wayland applications are out of its reach.";
}

std::string WaylandSessionNotice() {
  return WaylandSessionNotice(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

void TellWaylandSession(const std::string& notice, TVornTray& tray, QWidget* owner) {
  std::fprintf(stderr, "Vorn: %s\n", notice.c_str());
  std::fflush(stderr);
  if (tray.Available()) {
    tray.ShowBalloon("Vorn on Wayland", notice, NoticeMs, TVornTray::BalloonShowsOptions);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, "Vorn on Wayland", QString::fromStdString(notice),
                              QMessageBox::Ok, owner);
  // The box deletes itself on close and does not take focus, so typing goes on while it stands.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setModal(false);
  box->show();
}

}  // namespace vorn
