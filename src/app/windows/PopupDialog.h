// The look of the program's small popups: no caption bar, a thin border,
// always on top of the application being typed into.
#pragma once
#include <QDialog>

namespace vorn {

class TPopupDialog : public QDialog {
public:
  explicit TPopupDialog(QWidget* owner);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorn
