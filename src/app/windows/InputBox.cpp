/*
 * Shows the add-word dialog built on TInputDialog: ExecuteDictDialog gives it the replacer, a
 * starting word and a place and runs it modally, and OK checks the word, adds it to the replacer's
 * dictionary and reports the outcome in a message box.
 */
#include "app/windows/InputBox.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/windows/ModalWindow.h"
#include "app/windows/Windows.h"
#include "common/Errors.h"
#include "common/MessageBoxes.h"
#include "common/TextHelpers.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

bool DictDialogIsShowing = false;

// The field starts 208 pixels in and ends where the designed 276-pixel field ended, kept as a
// distance from the right edge, so it stretches with the dialog.
constexpr int kEditLeft = 208, kEditRight = TInputDialog::kWidth - (208 + 276);

}  // namespace

TdlgDictInput::TdlgDictInput(QWidget* owner)
    : TInputDialog(owner, "dlgDictInput", "Enter a word to add to the dictionary") {
  ConnectOK([this] { btnOKClick(); });
  setTabOrder(edtValue, btnOK);
  setTabOrder(btnOK, btnCancel);
}

void TdlgDictInput::setPlace(int left, int top) { fPlace = QPoint(left, top); }

void TdlgDictInput::resizeEvent(QResizeEvent* event) {
  TInputDialog::resizeEvent(event);
  const int editLeft = LayOut(kEditLeft, {lblPrompt});
  edtValue->setGeometry(editLeft, 8, width() - editLeft - kEditRight, 21);
}

void TdlgDictInput::showEvent(QShowEvent* event) {
  TInputDialog::showEvent(event);
  // Centred on the work area of the screen under fPlace; when no screen holds that point, the
  // primary screen is used.
  const QScreen* screen = QGuiApplication::screenAt(fPlace);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  edtValue->setFocus();
}

void TdlgDictInput::btnOKClick() {
  VORN_ASSERT(FRepl != nullptr, "InputBox");
  const std::string word = Value();
  // Checked in order: empty, not a whole word, already there; only a word that passes the first
  // two reaches AddWordDic, and any result but AlreadyThere is reported as added.
  if (word.empty())
    WarnBox("No word was entered");
  else if (!IsWholeWord(word))
    WarnBox("Only whole words may be added to the dictionary");
  else if (FRepl->AddWordDic(word) == TAddResult::AlreadyThere)
    WarnBox("'" + word + "' is already in the dictionary");
  else
    InfoBox("'" + word + "' added to the dictionary");
}

void ExecuteDictDialog(QWidget* owner, const std::string& value, TReplacer& replacer, int left, int top) {
  if (DictDialogIsShowing) return;  // one at a time
  TdlgDictInput dialog(owner);
  dialog.setRepl(&replacer);
  dialog.setValue(value);
  dialog.setPlace(left, top);
  RunModal(dialog, DictDialogIsShowing, TFocusOnShow::Take);
}

bool DictDialogShowing() { return DictDialogIsShowing; }

}  // namespace vorn
