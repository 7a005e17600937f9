/*
 * Implements the option pages in Qt. A page container inserts tab sheets, and each sheet creates
 * labels, check boxes, spin edits and edit boxes as its own children. Each sheet keeps two lists
 * that its controls feed back into. One holds right-anchored controls, which it stretches on each
 * resize by how far the sheet has grown since its first size. The other holds its check boxes,
 * which it gives one shared width whenever a caption or asked width changes. Spin edits keep a
 * range apart from QSpinBox's, and edit boxes put a red error label on the sheet under themselves.
 */
#include "app/OptionPages.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <climits>

#include "errors/ErrorGuard.h"

namespace vorn {

template <class W, class I>
TQtControl<W, I>::TQtControl(TQtTabSheet* sheet) : W(sheet), fSheet(sheet) {
  // A child created after its parent is already visible stays hidden until shown.
  W::show();
}

template <class W, class I>
void TQtControl<W, I>::setAnchors(TAnchors anchors) {
  // Only the right anchor has an effect here; AnchorRight first drops any entry for the control,
  // so repeated calls never list it twice.
  fSheet->AnchorRight(this, anchors & akRight);
}

void TQtLabel::setCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
  // Keeps the width the settings gave and fits the height to the caption's font.
  resize(width(), sizeHint().height());
}

TQtCheckBox::TQtCheckBox(TQtTabSheet* sheet)
    : TQtControl(sheet), fCaption(new QLabel(this)), fBox(new QCheckBox(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(fCaption, 1);
  row->addWidget(fBox);
  // A click on the caption passes through to this widget, whose mouseReleaseEvent clicks the box.
  fCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(width(), std::max(fCaption->sizeHint().height(), fBox->sizeHint().height()));
}

void TQtCheckBox::setCaption(const std::string& caption) {
  fCaption->setText(QString::fromStdString(caption));
  // The box gets the caption's text as its accessible name, since the caption is a separate label.
  fBox->setAccessibleName(fCaption->text());
  // A new caption changes the width this box needs, and so the width of the whole column.
  Sheet().AlignCheckBoxes();
}

void TQtCheckBox::setWidth(int width) {
  // The width is only recorded here; AlignCheckBoxes gives every box the widest needed width, so
  // asking for 120 while another caption needs 150 still yields 150.
  fAskedWidth = width;
  Sheet().AlignCheckBoxes();
}

void TQtCheckBox::setOnClick(TControlEvent handler) {
  QObject::connect(fBox, &QCheckBox::clicked, this, Guarded(std::move(handler)));
}

void TQtCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget cancels, as for a push button; click() emits clicked, so the
  // handler set by setOnClick runs.
  if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    fBox->click();
}

TQtSpinEdit::TQtSpinEdit(TQtTabSheet* sheet) : TQtControl(sheet) {
  // QSpinBox gets the full int range so it never clamps typed text; the settings' range lives in
  // fMin and fMax.
  setRange(INT_MIN, INT_MAX);
  resize(width(), sizeHint().height());
}

int TQtSpinEdit::Value() const {
  bool ok = false;
  // Reads the typed text rather than QSpinBox::value(), so a number counts as soon as it is typed.
  // Text that is not a number, such as an empty box or a lone "-", yields fMin.
  const int v = lineEdit()->text().trimmed().toInt(&ok);
  return ok ? v : fMin;
}

// Equal bounds, including the default 0 and 0, mean no range; with 1..10, 15 becomes 10.
int TQtSpinEdit::Limited(int value) const { return Ranged() ? std::clamp(value, fMin, fMax) : value; }

void TQtSpinEdit::setValue(int value) { QSpinBox::setValue(Limited(value)); }

void TQtSpinEdit::stepBy(int steps) { setValue(Value() + steps); }

void TQtSpinEdit::setOnChange(TControlEvent handler) {
  QObject::connect(this, &QSpinBox::textChanged, this, Guarded(std::move(handler)));
}

void TQtSpinEdit::focusOutEvent(QFocusEvent* event) {
  QSpinBox::focusOutEvent(event);
  const int v = Value();
  // Rewrites only when out of range, so a value already inside triggers no extra textChanged.
  if (Limited(v) != v) setValue(v);
}

// The error label is a child of the sheet, not of the box, so it can stand outside the box's own
// rectangle.
TQtEditBox::TQtEditBox(TQtTabSheet* sheet) : TQtControl(sheet), fError(new QLabel(sheet)) {
  fError->setStyleSheet("color: #c00000;");
  fError->setWordWrap(true);
  fError->hide();
}

void TQtEditBox::setError(const std::string& error) {
  const QString text = QString::fromStdString(error);
  // Error() is empty while the label is hidden, so clearing an already clear box does nothing.
  if (text == Error()) return;
  fError->setText(text);
  fError->setVisible(!text.isEmpty());
  setStyleSheet(text.isEmpty() ? QString() : QString("QLineEdit { border: 1px solid #c00000; }"));
  setToolTip(text);
  PlaceError();
}

void TQtEditBox::PlaceError() {
  // One pixel under the box, as wide as it, and as tall as the wrapped text needs.
  fError->setGeometry(x(), y() + height() + 1, width(), fError->heightForWidth(width()));
}

void TQtEditBox::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  PlaceError();
}

void TQtEditBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceError();
}

void TQtEditBox::setOnChange(TControlEvent handler) {
  QObject::connect(this, &QLineEdit::textChanged, this, Guarded(std::move(handler)));
}

TQtTabSheet::TQtTabSheet(QTabWidget* pages) : QWidget(pages), fPages(pages) {}

void TQtTabSheet::setCaption(const std::string& caption) {
  // The tab's index is looked up on each call, because sheets inserted before this one shift it.
  fPages->setTabText(fPages->indexOf(this), QString::fromStdString(caption));
}

void TQtTabSheet::AnchorRight(QWidget* control, bool right) {
  std::erase_if(fStretching, [control](const TStretch& s) { return s.control == control; });
  if (right) fStretching.push_back({control, 0});
}

ICheckBox* TQtTabSheet::AddCheckBox() {
  fCheckBoxes.push_back(new TQtCheckBox(this));
  return fCheckBoxes.back();
}

void TQtTabSheet::AlignCheckBoxes() {
  int column = 0;
  for (const TQtCheckBox* box : fCheckBoxes) column = std::max(column, box->NeededWidth());
  for (TQtCheckBox* box : fCheckBoxes) box->resize(column, box->height());
}

int TQtTabSheet::ContentHeight() const {
  int bottom = 0;
  for (const QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    bottom = std::max(bottom, w->geometry().bottom() + 1);
  return bottom;
}

void TQtTabSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The first resize fixes the design widths that all later stretching is measured from.
  if (fDesignWidth == 0) {
    fDesignWidth = width();
    for (TStretch& s : fStretching) s.designWidth = s.control->width();
  }
  for (TStretch& s : fStretching) {
    if (s.designWidth == 0) s.designWidth = s.control->width();
    // With a design sheet of 400 and a control of 200, a sheet of 500 makes the control 300. A
    // sheet of 150 would give -50, so the width stays at least 1.
    s.control->resize(std::max(1, s.designWidth + width() - fDesignWidth), s.control->height());
  }
}

ITabSheet* TQtPageContainer::InsertSheet(int pageIndex) {
  auto* sheet = new TQtTabSheet(fPages);
  // The tab starts without text; the sheet's setCaption fills it in.
  fPages->insertTab(pageIndex, sheet, QString());
  return sheet;
}

}  // namespace vorn
