/*
 * Builds the dialog the add-word window is made from: a prompt label, a field and Cancel and OK
 * buttons at designed sizes. Subclasses attach OK's action with ConnectOK and place the buttons
 * and field on each resize with LayOut.
 */
#include "app/windows/InputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/windows/DesignFont.h"
#include "errors/ErrorGuard.h"

namespace vorn {

namespace {

constexpr int kHeight = 98;
// The buttons keep their designed distance from the right and bottom edges: designed kWidth wide
// and 98 high, with the buttons at x 328 and y 64.
constexpr int kButtonsFromRight = TInputDialog::kWidth - 328, kButtonFromBottom = kHeight - 64;

}  // namespace

TInputDialog::TInputDialog(QWidget* owner, const char* name, const char* prompt) : TPopupDialog(owner) {
  setObjectName(name);
  setWindowTitle("Vorn Dictionary");
  setFont(DesignFont("Tahoma", QFont::SansSerif, 8));
  resize(kWidth, kHeight);

  lblPrompt = new QLabel(prompt, this);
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
}

std::string TInputDialog::Value() const { return edtValue->text().toStdString(); }
void TInputDialog::setValue(const std::string& value) { edtValue->setText(QString::fromStdString(value)); }

void TInputDialog::ConnectOK(std::function<void()> onOK) {
  // The action is wrapped in Guarded once, when connected, not on each click.
  connect(btnOK, &QPushButton::clicked, this, [this, onOK = Guarded(std::move(onOK))] {
    hide();
    onOK();    // a failure is reported there
    accept();  // and the hidden dialog closes all the same
  });
}

int TInputDialog::LayOut(int designedFieldLeft, std::initializer_list<const QLabel*> labels) {
  // Cancel and OK sit side by side, OK 81 pixels right of Cancel, its 75-pixel width plus a
  // 6-pixel gap; the field's left edge comes from FieldLeft with the labels given.
  const int buttonsTop = height() - kButtonFromBottom;
  btnCancel->setGeometry(width() - kButtonsFromRight, buttonsTop, 75, 25);
  btnOK->setGeometry(width() - kButtonsFromRight + 81, buttonsTop, 75, 25);
  return FieldLeft(designedFieldLeft, labels);
}

}  // namespace vorn
