// The page control the option pages are generated into, as the settings see
// it. The application implements it with real widgets, the tests headless.
// Positions and sizes are pixels within the tab sheet.
#pragma once
#include <functional>
#include <string>

namespace vorn {

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

using TControlEvent = std::function<void()>;

class IControl {
public:
  virtual ~IControl() = default;
  virtual void setName(const std::string& name) = 0;
  virtual void setLeft(int left) = 0;
  virtual int Top() const = 0;
  virtual void setTop(int top) = 0;
  virtual int Height() const = 0;  // the control's own height
  virtual void setWidth(int width) = 0;
  virtual void setAnchors(TAnchors anchors) = 0;  // left and top until set
  virtual void setEnabled(bool enabled) = 0;
};

class ILabel : public virtual IControl {
public:
  virtual void setCaption(const std::string& caption) = 0;
};

// Its caption stands to the left of the box. The click event fires when the
// user changes Checked; it may fire for setChecked too (the settings ignore
// changes they make themselves).
class ICheckBox : public virtual IControl {
public:
  virtual void setCaption(const std::string& caption) = 0;
  virtual bool Checked() const = 0;
  virtual void setChecked(bool checked) = 0;
  virtual void setOnClick(TControlEvent handler) = 0;
};

// An integer editor. Its value is its text read as an integer, or the minimum
// when the text is not a number. Once a range is set (minimum and maximum
// differ) an assigned value is limited to it, and when the keyboard focus
// leaves, a text outside the range is replaced by the nearest limit. Every
// change of the text by the user, or by that limit, fires the change event.
class ISpinEdit : public virtual IControl {
public:
  virtual int Value() const = 0;  // may raise EConvertError
  virtual void setValue(int value) = 0;
  virtual void setMinValue(int value) = 0;
  virtual void setMaxValue(int value) = 0;
  virtual void setOnChange(TControlEvent handler) = 0;
};

// A single-line edit box; every change of its text by the user fires the
// change event.
class IEditBox : public virtual IControl {
public:
  virtual std::string Text() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual void setOnChange(TControlEvent handler) = 0;
  // Shown beside the box while the text is not usable; empty hides it.
  virtual void setError(const std::string& error) = 0;
};

// A borderless, enabled page that fills the page control. It owns the
// controls it creates.
class ITabSheet {
public:
  virtual ~ITabSheet() = default;
  virtual void setName(const std::string& name) = 0;
  virtual void setCaption(const std::string& caption) = 0;
  virtual ILabel* AddLabel() = 0;
  virtual ICheckBox* AddCheckBox() = 0;
  virtual ISpinEdit* AddSpinEdit() = 0;
  virtual IEditBox* AddEditBox() = 0;
};

// Owns its sheets, the generated ones and those designed into the window.
class IPageContainer {
public:
  virtual ~IPageContainer() = default;
  virtual ITabSheet* InsertSheet(int pageIndex) = 0;  // in front of the page now at pageIndex
  virtual void setActivePageIndex(int pageIndex) = 0;
};

}  // namespace vorn
