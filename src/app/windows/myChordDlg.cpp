#include "app/windows/myChordDlg.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/windows/DesignFont.h"
#include "app/windows/ModalWindow.h"
#include "app/windows/Windows.h"
#include "common/ComplUtils.h"
#include "common/Errors.h"
#include "common/Shell.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

bool ChordDialogIsShowing = false;

constexpr int kWidth = 494, kHeight = 98;
constexpr int kEditLeft = 104, kEditRight = kWidth - (104 + 382);
constexpr int kButtonsFromRight = kWidth - 328, kButtonFromBottom = kHeight - 64;

}  // namespace

bool IsValidChordText(const std::string& chord) {
  for (const char c : chord) {
    const bool valid = (c >= 'a' && c <= 'z') || std::string_view("#'*+,./;^").find(c) != std::string_view::npos;
    if (!valid) return false;
  }
  return true;
}

TdlgChordInput::TdlgChordInput(QWidget* owner) : TPopupDialog(owner) {
  setObjectName("dlgChordInput");
  setWindowTitle("Vorn Dictionary");
  setFont(DesignFont("Tahoma", QFont::SansSerif, 8));
  resize(kWidth, kHeight);

  lblPrompt = new QLabel("Long form text:", this);
  lblPrompt->setObjectName("lblPrompt");
  lblPrompt->move(16, 11);
  lblPrompt->adjustSize();
  edtValue = new QLineEdit(this);
  edtValue->setObjectName("edtValue");
  Label1 = new QLabel("Chord:", this);
  Label1->setObjectName("Label1");
  Label1->move(16, 38);
  Label1->adjustSize();
  edtChord = new QLineEdit(this);
  edtChord->setObjectName("edtChord");
  lblPrompt->setBuddy(edtValue);
  Label1->setBuddy(edtChord);

  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  setTabOrder(edtValue, edtChord);
  setTabOrder(edtChord, btnOK);
  setTabOrder(btnOK, btnCancel);
}

std::string TdlgChordInput::Value() const { return edtValue->text().toStdString(); }
void TdlgChordInput::setValue(const std::string& value) { edtValue->setText(QString::fromStdString(value)); }

void TdlgChordInput::setPlace(int left, int top) {
  fsLeft = left;
  fsTop = top;
}

void TdlgChordInput::resizeEvent(QResizeEvent* event) {
  TPopupDialog::resizeEvent(event);
  const int editLeft = FieldLeft(kEditLeft, {lblPrompt, Label1});
  const int editWidth = width() - editLeft - kEditRight;
  edtValue->setGeometry(editLeft, 8, editWidth, 21);
  edtChord->setGeometry(editLeft, 35, editWidth, 21);
  const int buttonsTop = height() - kButtonFromBottom;
  btnCancel->setGeometry(width() - kButtonsFromRight, buttonsTop, 75, 25);
  btnOK->setGeometry(width() - kButtonsFromRight + 81, buttonsTop, 75, 25);
}

void TdlgChordInput::showEvent(QShowEvent* event) {
  TPopupDialog::showEvent(event);
  FormActivate();
  edtValue->setFocus();
}

void TdlgChordInput::changeEvent(QEvent* event) {
  TPopupDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TdlgChordInput::FormActivate() {
  // Kept wholly on the screen the place lies on: the hint window it comes
  // from may stand at an edge.
  QPoint place(fsLeft, fsTop);
  if (const QScreen* screen = QGuiApplication::screenAt(place)) {
    const QRect area = screen->availableGeometry();
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  if (pos() != place) move(place);
}

void TdlgChordInput::btnOKClick() {
  hide();
  checkAndStore();
  // Also after a refusal: the entry is started again from the beginning.
  accept();
}

void TdlgChordInput::checkAndStore() {
  VORN_ASSERT(fCompl != nullptr, "myChordDlg");
  const std::string value = Value();
  const std::string chord = edtChord->text().toStdString();
  if (value.empty()) {
    WarnBox("No expansion was entered");
    return;
  }
  if (chord.empty()) {
    WarnBox("No chord was entered");
    return;
  }
  if (!IsValidChordText(chord)) {
    WarnBox("Chord contains a non-valid character");
    return;
  }
  if (!is_chord_typable(chord) && WarnBox("This chord is not easily typable. Use anyway?", "", 1) != mrOK) return;
  fCompl->AddCustChord(value, chord);
}

void ExecuteChordDialog(QWidget* owner, const std::string& value, int left, int top, TReplacer& replacer) {
  if (ChordDialogIsShowing) return;  // one at a time
  TdlgChordInput dialog(owner);
  dialog.setCompl(&replacer);
  dialog.setValue(value);
  dialog.setPlace(left, top);
  RunModal(dialog, ChordDialogIsShowing, TFocusOnShow::Take);
}

bool ChordDialogShowing() { return ChordDialogIsShowing; }

}  // namespace vorn
