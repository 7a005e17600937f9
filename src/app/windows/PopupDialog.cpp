#include "app/windows/PopupDialog.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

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

int TPopupDialog::FieldLeft(int designed, std::initializer_list<const QLabel*> labels) {
  int left = designed;
  for (const QLabel* label : labels) left = std::max(left, label->x() + label->sizeHint().width() + 6);
  return left;
}

}  // namespace vorn
