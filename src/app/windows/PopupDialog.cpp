#include "app/windows/PopupDialog.h"

#include <QPainter>

namespace vorn {

TPopupDialog::TPopupDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {}

void TPopupDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Without a caption bar the window needs an edge of its own.
  QPainter p(this);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vorn
