// The option pages in Qt: the page control the settings generate their
// sheets into, and the four kinds of control a sheet holds. Controls sit at
// the pixel positions the settings give; a control anchored to the right
// grows with its sheet.
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "settings/PageContainer.h"

namespace vorn {

class TQtTabSheet;

template <class W, class I>
class TQtControl : public W, public I {
public:
  explicit TQtControl(TQtTabSheet* sheet);
  void setName(const std::string& name) override { W::setObjectName(QString::fromStdString(name)); }
  void setLeft(int left) override { W::move(left, W::y()); }
  int Top() const override { return W::y(); }
  void setTop(int top) override { W::move(W::x(), top); }
  int Height() const override { return W::height(); }
  void setWidth(int width) override { W::resize(width, W::height()); }
  void setAnchors(TAnchors anchors) override;
  void setEnabled(bool enabled) override { W::setEnabled(enabled); }

protected:
  TQtTabSheet& Sheet() const { return *fSheet; }

private:
  TQtTabSheet* fSheet;
};

class TQtLabel : public TQtControl<QLabel, ILabel> {
public:
  using TQtControl::TQtControl;
  void setCaption(const std::string& caption) override;
};

// The caption stands left of the box; a click on it toggles the box too.
class TQtCheckBox : public TQtControl<QWidget, ICheckBox> {
public:
  explicit TQtCheckBox(TQtTabSheet* sheet);
  void setCaption(const std::string& caption) override;
  bool Checked() const override { return fBox->isChecked(); }
  void setChecked(bool checked) override { fBox->setChecked(checked); }
  void setOnClick(TControlEvent handler) override;
  // The sheet widens it to its column of boxes (see TQtTabSheet::AlignCheckBoxes).
  void setWidth(int width) override;
  // The width asked for, or what the caption needs in the desktop's font if more.
  int NeededWidth() const { return std::max(fAskedWidth, sizeHint().width()); }
  QCheckBox& Box() { return *fBox; }
  QString Caption() const { return fCaption->text(); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QLabel* fCaption;
  QCheckBox* fBox;
  int fAskedWidth = 0;
};

// Any whole number may be typed and counts at once; the range applies to
// the arrows, to assigned values, and when the focus leaves.
class TQtSpinEdit : public TQtControl<QSpinBox, ISpinEdit> {
public:
  explicit TQtSpinEdit(TQtTabSheet* sheet);
  int Value() const override;
  void setValue(int value) override;
  void setMinValue(int value) override { fMin = value; }
  void setMaxValue(int value) override { fMax = value; }
  void setOnChange(TControlEvent handler) override;
  void stepBy(int steps) override;

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool Ranged() const { return fMin != fMax; }
  int Limited(int value) const;
  int fMin = 0, fMax = 0;
};

// An error stands in red under the box (the last row of its sheet), and
// the box is framed red meanwhile.
class TQtEditBox : public TQtControl<QLineEdit, IEditBox> {
public:
  explicit TQtEditBox(TQtTabSheet* sheet);
  std::string Text() const override { return text().toStdString(); }
  void setText(const std::string& text) override { QLineEdit::setText(QString::fromStdString(text)); }
  void setOnChange(TControlEvent handler) override;
  void setError(const std::string& error) override;
  QString Error() const { return fError->isHidden() ? QString() : fError->text(); }

protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void PlaceError();
  QLabel* fError;
};

class TQtTabSheet : public QWidget, public ITabSheet {
public:
  explicit TQtTabSheet(QTabWidget* pages);
  void setName(const std::string& name) override { setObjectName(QString::fromStdString(name)); }
  void setCaption(const std::string& caption) override;
  ILabel* AddLabel() override { return new TQtLabel(this); }
  ICheckBox* AddCheckBox() override;
  ISpinEdit* AddSpinEdit() override { return new TQtSpinEdit(this); }
  IEditBox* AddEditBox() override { return new TQtEditBox(this); }

  // A control anchored to the right grows and shrinks with the sheet.
  void AnchorRight(QWidget* control, bool right);
  // All check boxes of the sheet as wide as the widest needs, so that their
  // boxes stand in one column however long a caption is.
  void AlignCheckBoxes();
  // The height the rows need, to size the window by.
  int ContentHeight() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct TStretch {
    QWidget* control;
    int designWidth;  // 0 until the sheet has its first size
  };
  QTabWidget* fPages;
  std::vector<TStretch> fStretching;
  std::vector<TQtCheckBox*> fCheckBoxes;  // owned as children
  int fDesignWidth = 0;
};

class TQtPageContainer : public IPageContainer {
public:
  explicit TQtPageContainer(QTabWidget* pages) : fPages(pages) {}
  ITabSheet* InsertSheet(int pageIndex) override;
  void setActivePageIndex(int pageIndex) override { fPages->setCurrentIndex(pageIndex); }

private:
  QTabWidget* fPages;
};

}  // namespace vorn
