// The add-word dialog: one word for the user's dictionary.
#pragma once
#include <string>

#include "app/windows/PopupDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn {

class TReplacer;

class TdlgDictInput : public TPopupDialog {
public:
  explicit TdlgDictInput(QWidget* owner);

  std::string Value() const;
  void setValue(const std::string& value);
  TReplacer* repl() const { return FRepl; }
  void setRepl(TReplacer* replacer) { FRepl = replacer; }
  // The screen whose work area the dialog is centred on is the one this
  // point lies on (where the user is typing).
  void setPlace(int left, int top);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void btnOKClick();

  TReplacer* FRepl = nullptr;
  QPoint fPlace;
  QLabel* lblPrompt;
  QLineEdit* edtValue;
  QPushButton* btnCancel;
  QPushButton* btnOK;
};

}  // namespace vorn
