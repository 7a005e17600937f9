// The look of the program's small popups: no caption bar, a thin border,
// always on top of the application being typed into.
#pragma once
#include <QDialog>
#include <initializer_list>

class QLabel;

namespace vorn {

class TPopupDialog : public QDialog {
public:
  explicit TPopupDialog(QWidget* owner);

protected:
  void paintEvent(QPaintEvent* event) override;
  // Where the fields right of labels begin: as designed, or further right
  // when the desktop's font makes a label wider than the design's.
  static int FieldLeft(int designed, std::initializer_list<const QLabel*> labels);
};

}  // namespace vorn
