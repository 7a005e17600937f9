// The add-chord dialog: a long form and the chord that is to type it.
#pragma once
#include <string>

#include "app/windows/InputDialog.h"

class QLabel;
class QLineEdit;

namespace vorn {

class TReplacer;

// Only the characters of the chord notation: # ' * + , . / ; ^ and a to z.
bool IsValidChordText(const std::string& chord);

class TdlgChordInput : public TInputDialog {
public:
  explicit TdlgChordInput(QWidget* owner);

  TReplacer* Compl() const { return fCompl; }
  void setCompl(TReplacer* replacer) { fCompl = replacer; }
  void setPlace(int left, int top);  // where each activation moves the dialog

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void KeepOnScreen();
  void checkAndStore();

  TReplacer* fCompl = nullptr;
  int fsLeft = 0, fsTop = 0;
  QLabel* Label1;
  QLineEdit* edtChord;
};

}  // namespace vorn
