// The option pages generated from the property walk.
#include "common/Errors.h"
#include "common/Utf8.h"
#include "settings/StreamSettings.h"

namespace vorn {

namespace {

constexpr const char* kUnit = "StreamSettings";

// Layout in pixels: labels and check boxes start at x 10, editors at x 186 (10 + 176), and a gap
// of 5 follows each row.
constexpr int kRowGap = 5;
constexpr int kLeft = 10;
constexpr int kEditLeft = kLeft + 176;
constexpr int kCaptionWidth = 190;
constexpr int kSpinWidth = 50;
constexpr int kEditWidth = 125;
constexpr int kFirstRowTop = 5;

// True for a letter with distinct cases that is in its upper form. Digits, '_' and caseless
// characters count as not upper, so no space goes before them.
bool IsUpperLetter(char32_t c) { return ToLowerCp(c) != c && ToUpperCp(c) == c; }

// Centres the caption label on the control of its row.
void CentreLabel(ILabel* label, const IControl* control) {
  // Integer division: a 23-pixel spin edit and a 15-pixel label move the label down by 4.
  label->setTop(label->Top() + (control->Height() - label->Height()) / 2);
}

}  // namespace

// Uppercases the first code point and puts a space before every later uppercase letter.
// "showTypos" gives "Show Typos", and a run of capitals splits apart, so "URLPath" gives "U R L
// Path".
std::string PropNameToCaption(const std::string& propName) {
  std::string caption;
  bool first = true;
  ForEachCodePoint(propName, [&](char32_t c) {
    if (first) c = ToUpperCp(c);
    else if (IsUpperLetter(c)) caption += ' ';
    caption += Utf8FromCodePoint(c);
    first = false;
  });
  return caption;
}

// A second call asserts even after FreeControls, since TabSheetCount is never reset. fAction is
// left at acCreate afterwards.
void TStreamSettings::CreateContControls(IPageContainer* container) {
  fAction = acCreate;
  if (TabSheetCount > 0) AssertFail("only call once", kUnit);
  VORN_ASSERT(fPageCnl == nullptr, kUnit);
  VORN_ASSERT(container != nullptr, kUnit);
  fPageCnl = container;
  fPropCnls.clear();
  ProcessProperties();
}

// Leaves fAction at acCreate. With fPageCnl null, later SaveFromContainer and LoadToContainer
// calls do nothing.
void TStreamSettings::FreeControls() {
  VORN_ASSERT(fPageCnl != nullptr, kUnit);
  fSectionTabs.clear();
  fPropCnls.clear();
  fPageCnl = nullptr;
  fAction = acCreate;
}

void TStreamSettings::SaveFromContainer() {
  if (!fPageCnl) return;
  fAction = acSaveVals;
  ProcessProperties();
  fAction = acNone;
}

void TStreamSettings::LoadToContainer() {
  if (!fPageCnl) return;
  fAction = acLoadVals;
  ProcessProperties();
  fAction = acNone;
}

// Asserts when the name has no control, which includes every hidden property, but only while pages
// exist.
void TStreamSettings::SetCntlEnabled(const std::string& name, bool value) {
  if (!fPageCnl) return;
  const auto it = fPropCnls.find(name);
  if (it == fPropCnls.end()) AssertFail("no control for " + name, kUnit);
  std::visit([value](IControl* control) { control->setEnabled(value); }, it->second);
}

// Makes a section's sheet on its first property. Each new sheet goes in at index 0 and becomes the
// active page, so sections met later in walk order stand further left; the names count up as
// tsOpt0, tsOpt1 and so on. NextControlTop is reset only here, so a section's properties must come
// together in walk order. Otherwise a return to an earlier sheet would place rows below those of
// the last sheet made.
ITabSheet* TStreamSettings::GetSectionTab(const std::string& section) {
  VORN_ASSERT(!section.empty(), kUnit);
  if (const auto it = fSectionTabs.find(section); it != fSectionTabs.end()) return it->second;
  ITabSheet* sheet = fPageCnl->InsertSheet(0);
  sheet->setName("tsOpt" + std::to_string(TabSheetCount++));
  sheet->setCaption(section);
  fSectionTabs.emplace(section, sheet);
  fPageCnl->setActivePageIndex(0);
  NextControlTop = kFirstRowTop;
  return sheet;
}

// Puts the control on the next free row and advances the row, so a 23-pixel control moves the next
// row 28 pixels down. A registered control becomes the property's editor in fPropCnls, replacing
// any earlier one of that name, and stretches with the sheet's right edge.
int TStreamSettings::PlaceControl(IControl* control, const std::string& prefix, const TPropInfo& prop,
                                  std::optional<TPropControl> registered) {
  control->setTop(NextControlTop);
  const int rowHeight = control->Height() + kRowGap;
  NextControlTop += rowHeight;
  control->setLeft(kLeft);
  control->setName(prefix + prop.name);
  if (registered) {
    fPropCnls.insert_or_assign(prop.name, *registered);
    control->setAnchors(akLeft | akTop | akRight);
  }
  return rowHeight;
}

ILabel* TStreamSettings::AddPropLabel(ITabSheet* sheet, const TPropInfo& prop) {
  ILabel* label = sheet->AddLabel();
  const int rowHeight = PlaceControl(label, "lbl", prop, std::nullopt);
  label->setWidth(kCaptionWidth);
  label->setCaption(PropNameToCaption(prop.name));
  NextControlTop -= rowHeight;  // the editing control shares the row
  return label;
}

void TStreamSettings::CreatePropControl(const TPropInfo& prop, const std::string& section) {
  const TPropValue value = prop.read(*this);
  ITabSheet* sheet = GetSectionTab(section);
  // Handlers are attached only after the first value is set, so generating the page does not call
  // ControlChanged.
  const TControlEvent changed = [this] { ControlChanged(); };
  switch (prop.kind) {
    case TValueKind::Integer: {
      ILabel* label = AddPropLabel(sheet, prop);
      ISpinEdit* spin = sheet->AddSpinEdit();
      PlaceControl(spin, "sp", prop, spin);
      CentreLabel(label, spin);
      spin->setWidth(kSpinWidth);
      spin->setValue(std::get<int>(value));
      spin->setLeft(kEditLeft);
      // The range comes after the value, so the first value is shown as it is.
      spin->setMinValue(0);
      // Every Integer property gets the same range, 0 to 255.
      spin->setMaxValue(255);
      spin->setOnChange(changed);
      return;
    }
    case TValueKind::Boolean: {
      ICheckBox* box = sheet->AddCheckBox();
      PlaceControl(box, "cb", prop, box);
      box->setWidth(kCaptionWidth);
      // The check box carries its own caption, so it keeps a fixed width instead of the stretching
      // anchors PlaceControl gave it.
      box->setAnchors(akLeft | akTop);
      box->setCaption(PropNameToCaption(prop.name));
      box->setChecked(std::get<bool>(value));
      box->setOnClick(changed);
      return;
    }
    case TValueKind::String: {
      ILabel* label = AddPropLabel(sheet, prop);
      IEditBox* edit = sheet->AddEditBox();
      PlaceControl(edit, "edit", prop, edit);
      CentreLabel(label, edit);
      edit->setWidth(kEditWidth);
      edit->setText(std::get<std::string>(value));
      edit->setLeft(kEditLeft);
      // Shows the check's verdict for the first text as well; afterwards it runs on every change,
      // before the settings take the text.
      ShowTextCheck(prop.name, *edit);
      edit->setOnChange([this, name = std::string(prop.name), edit, changed] {
        ShowTextCheck(name, *edit);
        changed();
      });
      return;
    }
    case TValueKind::Class:
    case TValueKind::Event: break;
  }
  AssertFail("Assertion failure", kUnit);
}

// Runs with fAction at acLoadVals, so ControlChanged ignores the change events that the setters
// fire. at() throws std::out_of_range for a property with no control; the walk's hidden check
// keeps those properties out.
void TStreamSettings::LoadPropControl(const TPropInfo& prop) {
  const TPropControl& control = fPropCnls.at(prop.name);
  const TPropValue value = prop.read(*this);
  switch (prop.kind) {
    case TValueKind::Integer: std::get<ISpinEdit*>(control)->setValue(std::get<int>(value)); return;
    case TValueKind::Boolean: std::get<ICheckBox*>(control)->setChecked(std::get<bool>(value)); return;
    case TValueKind::String: {
      IEditBox* edit = std::get<IEditBox*>(control);
      edit->setText(std::get<std::string>(value));
      ShowTextCheck(prop.name, *edit);
      return;
    }
    case TValueKind::Class:
    case TValueKind::Event: break;
  }
  AssertFail("Assertion failure", kUnit);
}

void TStreamSettings::SetTextCheck(const std::string& name, TTextCheck check) {
  // A later call for the same name replaces the earlier check.
  fTextChecks.insert_or_assign(name, std::move(check));
}

void TStreamSettings::ShowTextCheck(const std::string& name, IEditBox& edit) const {
  const auto it = fTextChecks.find(name);
  // Without a check for this name, the box's error text is left as it was.
  if (it != fTextChecks.end()) edit.setError(it->second(edit.Text()));
}

void TStreamSettings::SavePropControl(const TPropInfo& prop) {
  const TPropControl& control = fPropCnls.at(prop.name);
  switch (prop.kind) {
    // Value() may raise EConvertError, which leaves the walk; the properties already visited keep
    // the values their controls held.
    case TValueKind::Integer: prop.write(*this, std::get<ISpinEdit*>(control)->Value()); return;
    case TValueKind::Boolean: {
      ICheckBox* box = std::get<ICheckBox*>(control);
      prop.write(*this, box->Checked());
      // A property may refuse the value (the log-in start whose file could
      // not be written): the box shows what holds.
      if (const bool now = std::get<bool>(prop.read(*this)); now != box->Checked()) {
        // fAction is switched to acLoadVals while the box is set, so a click event this fires
        // returns early in ControlChanged instead of saving again.
        fAction = acLoadVals;
        box->setChecked(now);
        fAction = acSaveVals;
      }
      return;
    }
    case TValueKind::String: prop.write(*this, std::get<IEditBox*>(control)->Text()); return;
    case TValueKind::Class:
    case TValueKind::Event: break;
  }
  AssertFail("Assertion failure", kUnit);
}

// Every edit copies all controls into their properties, then marks the settings changed, which
// calls OnChanged. If a spin edit raises EConvertError, the copy ends, fAction is reset and
// Changed is not set. The properties walked before it hold their controls' values.
void TStreamSettings::ControlChanged() {
  if (fAction == acLoadVals) return;  // LoadToContainer is filling the controls
  try {
    SaveFromContainer();
  } catch (const EConvertError&) {
    fAction = acNone;
    return;
  }
  setChanged(true);
}

}  // namespace vorn
