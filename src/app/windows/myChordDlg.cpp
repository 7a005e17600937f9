/*
 * Adds a chord field under the inherited prompt field. OK runs checkAndStore, which validates the
 * long form and the chord and stores them through the replacer. ExecuteChordDialog builds a dialog
 * on the stack, gives it the replacer, the prefilled text and a place, and runs it modally, one at
 * a time through ChordDialogIsShowing. The place is applied again on show and on every activation,
 * clamped into the available area of the screen it lies on.
 */
#include "app/windows/myChordDlg.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/windows/ModalWindow.h"
#include "app/windows/Windows.h"
#include "common/Errors.h"
#include "common/MessageBoxes.h"
#include "common/Shell.h"
#include "common/VornCommon.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

bool ChordDialogIsShowing = false;

// kEditRight works out to 494 - 486 = 8, the right margin kept for both fields.
constexpr int kEditLeft = 104, kEditRight = TInputDialog::kWidth - (104 + 382);

}  // namespace

bool IsValidChordText(const std::string& chord) {
  for (const char c : chord) {
    // Uppercase letters, digits and blanks are refused. An empty chord passes here; checkAndStore
    // refuses it before this is called.
    const bool valid = (c >= 'a' && c <= 'z') || std::string_view("#'*+,./;^").find(c) != std::string_view::npos;
    if (!valid) return false;
  }
  return true;
}

TdlgChordInput::TdlgChordInput(QWidget* owner) : TInputDialog(owner, "dlgChordInput", "Long form text:") {
  Label1 = new QLabel("Chord:", this);
  Label1->setObjectName("Label1");
  Label1->move(16, 38);
  Label1->adjustSize();
  edtChord = new QLineEdit(this);
  edtChord->setObjectName("edtChord");
  Label1->setBuddy(edtChord);
  // Also after a refusal: the entry is started again from the beginning.
  ConnectOK([this] { checkAndStore(); });
  // Tab goes from the long form to the chord, then OK, then Cancel.
  setTabOrder(edtValue, edtChord);
  setTabOrder(edtChord, btnOK);
  setTabOrder(btnOK, btnCancel);
}

void TdlgChordInput::setPlace(int left, int top) {
  fsLeft = left;
  fsTop = top;
}

void TdlgChordInput::resizeEvent(QResizeEvent* event) {
  TInputDialog::resizeEvent(event);
  // Both fields start at the same left edge, moved right when either label is wider than designed.
  const int editLeft = LayOut(kEditLeft, {lblPrompt, Label1});
  const int editWidth = width() - editLeft - kEditRight;
  edtValue->setGeometry(editLeft, 8, editWidth, 21);
  edtChord->setGeometry(editLeft, 35, editWidth, 21);
}

void TdlgChordInput::showEvent(QShowEvent* event) {
  TInputDialog::showEvent(event);
  KeepOnScreen();
  edtValue->setFocus();
}

void TdlgChordInput::changeEvent(QEvent* event) {
  TInputDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) KeepOnScreen();
}

void TdlgChordInput::KeepOnScreen() {
  // Kept wholly on the screen the place lies on: the hint window it comes
  // from may stand at an edge.
  QPoint place(fsLeft, fsTop);
  if (const QScreen* screen = QGuiApplication::screenAt(place)) {
    const QRect area = screen->availableGeometry();
    // The max keeps clamp's upper bound at or above the lower one when the dialog is wider than
    // the screen. Example: an area from 0 to 1919, width 494 and left 1700 give 1426.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  // A place on no screen is used unchanged.
  if (pos() != place) move(place);
}

// Each refusal returns after a warning without storing; the dialog then closes anyway, and the
// user starts the entry again.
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
  // Cancel on the question stores nothing.
  if (!is_chord_typable(chord) && WarnBox("This chord is not easily typable. Use anyway?", "", 1) != mrOK) return;
  // A duplicate chord is reported, not stored a second time.
  if (fCompl->AddCustChord(value, chord) == TAddResult::AlreadyThere) WarnBox("'" + chord + "' is already a chord");
}

void ExecuteChordDialog(QWidget* owner, const std::string& value, int left, int top, TReplacer& replacer) {
  // A call while the dialog is open returns at once without effect.
  if (ChordDialogIsShowing) return;  // one at a time
  TdlgChordInput dialog(owner);
  dialog.setCompl(&replacer);
  dialog.setValue(value);
  dialog.setPlace(left, top);
  RunModal(dialog, ChordDialogIsShowing, TFocusOnShow::Take);
}

bool ChordDialogShowing() { return ChordDialogIsShowing; }

}  // namespace vorn
