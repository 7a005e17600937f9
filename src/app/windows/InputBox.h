// The add-word dialog: one word for the user's dictionary.
#pragma once
#include <QPoint>
#include <string>

#include "app/windows/InputDialog.h"

namespace vorn {

class TReplacer;

class TdlgDictInput : public TInputDialog {
public:
  explicit TdlgDictInput(QWidget* owner);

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
};

}  // namespace vorn
