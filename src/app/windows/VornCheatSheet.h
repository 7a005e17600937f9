// The shortcut help window: a reference card of the keyboard shortcuts,
// moved by dragging its heading.
#pragma once
#include <QPoint>

#include "app/windows/PopupDialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vorn {

class TVornCheatSheetFrm : public TPopupDialog {
public:
  explicit TVornCheatSheetFrm(QWidget* owner);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Positions are the mouse's on the screen.
  void FormMouseDown(const QPoint& mouse);
  void FormMouseMove(const QPoint& mouse);
  void FormMouseUp();
  void fitLastColumns();

  bool FDragging = false;
  QPoint FMouseDownLocation;
  QPoint FStartDragLocation;
  bool fColumnsFitted = false;
  QLabel* Label1;
  QTableWidget* sgHelp;
  QLabel* Label3;
  QTableWidget* sgChordHelp;
  QWidget* Panel1;
  QPushButton* btnOK;
};

}  // namespace vorn
