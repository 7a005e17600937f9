/*
 * Backs the screenless option-page widgets. Checkbox, spin edit and edit box setters fire their
 * handler only when the value really changes. Enabled changes are reported through a callback
 * owned by THeadlessPages and reached by a pointer each control holds. Sheets own their controls
 * and the page container owns its sheets. Lookups search in creation and page order and throw
 * logic_error when nothing matches.
 */
#include "HeadlessPages.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/Errors.h"

namespace vorn {

namespace {

// True only when the whole text is one int. Empty text, "12x", "abc" and values beyond the range
// of int are all rejected.
bool ParseInt(const std::string& text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void THeadlessControl::setEnabled(bool v) {
  enabled = v;
  // The pointer is null for controls on designed pages, and the function it points to may be
  // empty; either way nothing is reported.
  if (fOnEnabled && *fOnEnabled) (*fOnEnabled)(name + ".Enabled=" + (v ? "1" : "0"));
}

void THeadlessCheckBox::setChecked(bool v) {
  // Setting the current value does nothing and fires no onClick. Click always flips the value, so
  // it always fires.
  if (v == checked) return;
  checked = v;
  if (onClick) onClick();
}

int THeadlessSpinEdit::Value() const {
  int v = 0;
  if (ParseInt(text, v)) return v;
  // Unreadable text throws only when asked to; otherwise it reads as minValue, so "abc" with a
  // 0..255 range gives 0.
  if (raiseOnBadText) throw EConvertError("'" + text + "' is not a valid integer value");
  return minValue;
}

void THeadlessSpinEdit::setValue(int v) {
  // Equal bounds, such as the 0 and 0 a new spin edit starts with, mean no range, so nothing is
  // clamped. With 0..255, 300 becomes "255".
  if (minValue != maxValue) v = std::clamp(v, minValue, maxValue);
  setText(std::to_string(v));
}

void THeadlessSpinEdit::LeaveFocus() {
  int v = 0;
  // Only a readable number outside the range is rewritten. Unreadable text stays as typed, and the
  // rewrite fires onChange like any other text change.
  if (minValue != maxValue && ParseInt(text, v) && (v < minValue || v > maxValue))
    setText(std::to_string(std::clamp(v, minValue, maxValue)));
}

void THeadlessSpinEdit::setText(const std::string& t) {
  if (t == text) return;
  text = t;
  if (onChange) onChange();
}

void THeadlessEditBox::setText(const std::string& t) {
  if (t == text) return;
  text = t;
  if (onChange) onChange();
}

template <class C> C* THeadlessSheet::add(int height) {
  // Gives the control the sheet's enabled pointer. The returned raw pointer stays valid while the
  // sheet lives, because the vector holds unique_ptrs.
  auto control = std::make_unique<C>(height, fOnEnabled);
  C* raw = control.get();
  controls.push_back(std::move(control));
  return raw;
}

ILabel* THeadlessSheet::AddLabel() { return add<THeadlessLabel>(fHeights.label); }
ICheckBox* THeadlessSheet::AddCheckBox() { return add<THeadlessCheckBox>(fHeights.checkBox); }
ISpinEdit* THeadlessSheet::AddSpinEdit() { return add<THeadlessSpinEdit>(fHeights.spinEdit); }
IEditBox* THeadlessSheet::AddEditBox() { return add<THeadlessEditBox>(fHeights.editBox); }

THeadlessControl* THeadlessSheet::Find(const std::string& controlName) const {
  for (const auto& c : controls)
    if (c->name == controlName) return c.get();
  return nullptr;
}

THeadlessPages::THeadlessPages(const std::vector<std::string>& designedPages, TControlHeights heights)
    : fHeights(heights) {
  for (const std::string& caption : designedPages) {
    // Designed pages get no enabled callback.
    pages.push_back(std::make_unique<THeadlessSheet>(fHeights, nullptr));
    pages.back()->caption = caption;
  }
  // The active page stays -1 when there are no designed pages.
  if (!pages.empty()) activePage = 0;
}

ITabSheet* THeadlessPages::InsertSheet(int pageIndex) {
  // Generated sheets point at this object's onEnabled, so the container must stay at its address
  // for as long as their controls report.
  auto sheet = std::make_unique<THeadlessSheet>(fHeights, &onEnabled);
  THeadlessSheet* raw = sheet.get();
  // Inserting shifts later pages back. pageIndex must lie between 0 and the current page count.
  pages.insert(pages.begin() + pageIndex, std::move(sheet));
  return raw;
}

std::vector<std::string> THeadlessPages::Captions() const {
  std::vector<std::string> out;
  for (const auto& p : pages) out.push_back(p->caption);
  return out;
}

THeadlessSheet& THeadlessPages::Sheet(const std::string& sheetName) const {
  for (const auto& p : pages)
    if (p->name == sheetName) return *p;
  throw std::logic_error("no sheet " + sheetName);
}

// Returns the first control with that name, searching sheet by sheet in page order.
THeadlessControl& THeadlessPages::find(const std::string& controlName) const {
  for (const auto& p : pages)
    if (THeadlessControl* c = p->Find(controlName)) return *c;
  throw std::logic_error("no control " + controlName);
}

}  // namespace vorn
