// What the add-word and add-chord dialogs share: the prompt with its field,
// and OK and Cancel at the bottom right.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "app/windows/PopupDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn {

class TInputDialog : public TPopupDialog {
public:
  static constexpr int kWidth = 494;  // as designed

  TInputDialog(QWidget* owner, const char* name, const char* prompt);

  std::string Value() const;
  void setValue(const std::string& value);

protected:
  // OK hides the dialog, runs onOK and closes it, also when onOK fails (the
  // error is reported); Cancel only closes.
  void ConnectOK(std::function<void()> onOK);
  // Lays the buttons out; returns where the fields right of these labels begin.
  int LayOut(int designedFieldLeft, std::initializer_list<const QLabel*> labels);

  QLabel* lblPrompt;
  QLineEdit* edtValue;
  QPushButton* btnCancel;
  QPushButton* btnOK;
};

}  // namespace vorn
