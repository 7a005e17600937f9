#include "app/windows/InputBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/windows/DesignFont.h"
#include "app/windows/ModalWindow.h"
#include "app/windows/Windows.h"
#include "common/ComplUtils.h"
#include "common/Errors.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

bool DictDialogIsShowing = false;

constexpr int kWidth = 494, kHeight = 98;
constexpr int kEditLeft = 208, kEditRight = kWidth - (208 + 276);
constexpr int kButtonsFromRight = kWidth - 328, kButtonFromBottom = kHeight - 64;

}  // namespace

TdlgDictInput::TdlgDictInput(QWidget* owner) : TPopupDialog(owner) {
  setObjectName("dlgDictInput");
  setWindowTitle("Vorn Dictionary");
  setFont(DesignFont("Tahoma", QFont::SansSerif, 8));
  resize(kWidth, kHeight);

  lblPrompt = new QLabel("Enter a word to add to the dictionary", this);
  lblPrompt->setObjectName("lblPrompt");
  lblPrompt->move(16, 11);
  lblPrompt->adjustSize();
  edtValue = new QLineEdit(this);
  edtValue->setObjectName("edtValue");
  lblPrompt->setBuddy(edtValue);

  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  setTabOrder(edtValue, btnOK);
  setTabOrder(btnOK, btnCancel);
}

std::string TdlgDictInput::Value() const { return edtValue->text().toStdString(); }
void TdlgDictInput::setValue(const std::string& value) { edtValue->setText(QString::fromStdString(value)); }
void TdlgDictInput::setPlace(int left, int top) { fPlace = QPoint(left, top); }

void TdlgDictInput::resizeEvent(QResizeEvent* event) {
  TPopupDialog::resizeEvent(event);
  const int editLeft = FieldLeft(kEditLeft, {lblPrompt});
  edtValue->setGeometry(editLeft, 8, width() - editLeft - kEditRight, 21);
  const int buttonsTop = height() - kButtonFromBottom;
  btnCancel->setGeometry(width() - kButtonsFromRight, buttonsTop, 75, 25);
  btnOK->setGeometry(width() - kButtonsFromRight + 81, buttonsTop, 75, 25);
}

void TdlgDictInput::showEvent(QShowEvent* event) {
  TPopupDialog::showEvent(event);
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
  hide();
  const std::string word = Value();
  bool refused = true;
  if (word.empty())
    WarnBox("No word was entered");
  else if (!IsWholeWord(word))
    WarnBox("Only whole words may be added to the dictionary");
  else
    refused = false;
  accept();
  if (!refused) FRepl->AddWordDic(word);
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
