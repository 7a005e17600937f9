// A page control without a screen: keeps every generated sheet and control
// with its name, position, size and value, and behaves like the widgets the
// option pages rely on (events on change, the spin edit's range rules).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/PageContainer.h"

namespace vorn {

// Told "<control name>.Enabled=<0|1>" whenever a control is enabled or disabled.
using TEnabledEvent = std::function<void(const std::string&)>;

// The controls' own heights.
struct TControlHeights {
  int label = 13;
  int checkBox = 17;
  int spinEdit = 21;
  int editBox = 21;
};

class THeadlessControl : public virtual IControl {
public:
  THeadlessControl(int ownHeight, const TEnabledEvent* onEnabled) : height(ownHeight), fOnEnabled(onEnabled) {}
  void setName(const std::string& v) override { name = v; }
  void setLeft(int v) override { left = v; }
  int Top() const override { return top; }
  void setTop(int v) override { top = v; }
  int Height() const override { return height; }
  void setWidth(int v) override { width = v; }
  void setAnchors(TAnchors v) override { anchors = v; }
  void setEnabled(bool v) override;

  std::string name;
  int left = 0, top = 0, width = 0, height;
  TAnchors anchors = akLeft | akTop;
  bool enabled = true;

private:
  const TEnabledEvent* fOnEnabled;
};

class THeadlessLabel : public THeadlessControl, public ILabel {
public:
  using THeadlessControl::THeadlessControl;
  void setCaption(const std::string& v) override { caption = v; }
  std::string caption;
};

class THeadlessCheckBox : public THeadlessControl, public ICheckBox {
public:
  using THeadlessControl::THeadlessControl;
  void setCaption(const std::string& v) override { caption = v; }
  bool Checked() const override { return checked; }
  void setChecked(bool v) override;
  void setOnClick(TControlEvent handler) override { onClick = std::move(handler); }
  void Click() { setChecked(!checked); }  // the user's click

  std::string caption;
  bool checked = false;
  TControlEvent onClick;
};

class THeadlessSpinEdit : public THeadlessControl, public ISpinEdit {
public:
  using THeadlessControl::THeadlessControl;
  int Value() const override;
  void setValue(int v) override;
  void setMinValue(int v) override { minValue = v; }
  void setMaxValue(int v) override { maxValue = v; }
  void setOnChange(TControlEvent handler) override { onChange = std::move(handler); }
  void Type(const std::string& t) { setText(t); }  // the user replaces the text
  void LeaveFocus();

  std::string text = "0";
  int minValue = 0, maxValue = 0;
  // Like a toolkit whose spin edit cannot read a text that is not a number.
  bool raiseOnBadText = false;
  TControlEvent onChange;

private:
  void setText(const std::string& t);
};

class THeadlessEditBox : public THeadlessControl, public IEditBox {
public:
  using THeadlessControl::THeadlessControl;
  std::string Text() const override { return text; }
  void setText(const std::string& t) override;
  void setOnChange(TControlEvent handler) override { onChange = std::move(handler); }
  void setError(const std::string& e) override { error = e; }
  void Type(const std::string& t) { setText(t); }

  std::string text;
  std::string error;
  TControlEvent onChange;
};

class THeadlessSheet : public ITabSheet {
public:
  THeadlessSheet(const TControlHeights& heights, const TEnabledEvent* onEnabled)
      : fHeights(heights), fOnEnabled(onEnabled) {}
  void setName(const std::string& v) override { name = v; }
  void setCaption(const std::string& v) override { caption = v; }
  ILabel* AddLabel() override;
  ICheckBox* AddCheckBox() override;
  ISpinEdit* AddSpinEdit() override;
  IEditBox* AddEditBox() override;

  THeadlessControl* Find(const std::string& controlName) const;  // nullptr when none

  std::string name, caption;
  std::vector<std::unique_ptr<THeadlessControl>> controls;  // creation order

private:
  template <class C> C* add(int height);
  TControlHeights fHeights;
  const TEnabledEvent* fOnEnabled;
};

class THeadlessPages : public IPageContainer {
public:
  // designedPages: captions of the pages designed into the window.
  explicit THeadlessPages(const std::vector<std::string>& designedPages = {}, TControlHeights heights = {});
  ITabSheet* InsertSheet(int pageIndex) override;
  void setActivePageIndex(int v) override { activePage = v; }

  std::vector<std::string> Captions() const;
  THeadlessSheet& Sheet(const std::string& sheetName) const;  // throws when missing
  // The named control on any sheet, as its kind; throws when missing.
  template <class C> C& Control(const std::string& controlName) const;

  std::vector<std::unique_ptr<THeadlessSheet>> pages;  // page order
  int activePage = -1;
  TEnabledEvent onEnabled;

private:
  THeadlessControl& find(const std::string& controlName) const;
  TControlHeights fHeights;
};

template <class C> C& THeadlessPages::Control(const std::string& controlName) const {
  C* c = dynamic_cast<C*>(&find(controlName));
  if (!c) throw std::logic_error(controlName + " is not of the kind asked for");
  return *c;
}

}  // namespace vorn
