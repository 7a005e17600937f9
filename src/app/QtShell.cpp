/*
 * Shows the engine's message boxes with Qt and opens files or links through the desktop's
 * handlers. MessageBox maps the engine's icon and button kinds to Qt's, runs a modal box, and maps
 * the pressed button back to the engine's result codes.
 */
#include "app/QtShell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

#include "common/VornCommon.h"

namespace vorn {

namespace {

QMessageBox::Icon QtIcon(TMsgIcon icon) {
  switch (icon) {
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Question: return QMessageBox::Question;
    // None leaves the switch and gives a box with no icon.
    case TMsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case TMsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::OK: break;
  }
  return QMessageBox::Ok;
}

// Any button code other than these four gives mrNone.
int Result(int button) {
  switch (button) {
    case QMessageBox::Ok: return mrOK;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrNone;
  }
}

}  // namespace

int TQtShell::MessageBox(const std::string& text, const std::string& caption, TMsgIcon icon,
                         TMsgButtons buttons) {
  // An empty caption takes the program's name.
  const std::string title = caption.empty() ? ProgramName : caption;
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  QMessageBox box(QtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                  QtButtons(buttons));
  // The program lives in the tray: its boxes must not hide behind the
  // application the user types into.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return Result(box.exec());
}

bool TQtShell::OpenDocument(const std::string& pathOrUrl, const std::string&) {
  const QString target = QString::fromStdString(pathOrUrl);
  const QUrl url = pathOrUrl.rfind('/', 0) == 0 ? QUrl::fromLocalFile(target) : QUrl(target);
  return QDesktopServices::openUrl(url);
}

}  // namespace vorn
