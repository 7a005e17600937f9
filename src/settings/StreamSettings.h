// The settings object's base. It knows no particular setting: it walks the
// property descriptors of the concrete class to read and write options.ini
// and to generate, fill and read the option pages.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/StringList.h"
#include "settings/PageContainer.h"
#include "settings/PropInfo.h"

namespace vorn {

enum NAction { acSave, acLoad, acCreate, acLoadVals, acSaveVals, acNone };

// Integer: decimal; Boolean: "True"/"False"; string: itself; class: "".
std::string ValueToText(const TPropValue& value, TValueKind kind);
// Nothing for a class value and for a Boolean text that is neither "True"
// nor "False" (any case), so the property keeps its value. EConvertError for
// an Integer text that is not a 32-bit decimal number.
std::optional<TPropValue> ValueFromText(const std::string& text, TValueKind kind);
// "HintAtBottomOfScreen" -> "Hint At Bottom Of Screen"
std::string PropNameToCaption(const std::string& propName);

class TStreamSettings {
public:
  TStreamSettings();
  virtual ~TStreamSettings();
  TStreamSettings(const TStreamSettings&) = delete;
  TStreamSettings& operator=(const TStreamSettings&) = delete;

  // Replaces the stored properties by the file's values; a missing file
  // changes nothing. Errors reach the caller, telling start-up apart:
  //   EFileError     the file exists but cannot be opened or read;
  //   EDataErr       the file cannot be parsed (not a text file);
  //   EConvertError  an Integer key is not a number: the properties before
  //                  it in walk order hold the file's values, the later ones
  //                  their previous values, and Changed is not reset.
  void ReadSettingsState(const std::string& filename);
  // Takes the controls' values, then writes every stored property, keeping
  // all other lines of the file; lines already holding their value stay as
  // written. The file is replaced atomically; a file that cannot be read or
  // parsed is left untouched (EFileError, EDataErr).
  void SaveSettingsState(const std::string& filename);

  bool Changed() const { return fChanged; }
  void setChanged(bool v);  // calls OnChanged on every assignment
  TNotifyEvent OnChanged;
  const std::string& SectionName() const { return fSectionName; }
  void setSectionName(const std::string& v) { fSectionName = v; }

  // ---- option pages ----
  // Generates one tab sheet per section, in front of the pages there, with a
  // row per shown property. Once per settings object.
  void CreateContControls(IPageContainer* container);
  // Forgets the generated sheets and controls; the container owns them.
  void FreeControls();
  // Copies every control into its property; nothing without a container.
  void SaveFromContainer();
  // Shows every property's value in its control; nothing without a container.
  void LoadToContainer();
  // Enables the control of the shown property called name. Without a
  // container there is nothing to enable.
  void SetCntlEnabled(const std::string& name, bool value);

  // The properties in walk order.
  TPropList Properties() const;

  // Checks the text of the string property called name as it is typed: what
  // check answers (why the text is not usable, empty when it is) is shown
  // beside the box. Set before CreateContControls.
  using TTextCheck = std::function<std::string(const std::string& text)>;
  void SetTextCheck(const std::string& name, TTextCheck check);

protected:
  // Each class appends its own descriptors, then calls its parent's.
  virtual void AppendProperties(TPropList& list) const;

  void ProcessProperties();
  void ProcessProperty(const TPropInfo& prop, const std::string& section);

private:
  using TPropControl = std::variant<ISpinEdit*, ICheckBox*, IEditBox*>;

  ITabSheet* GetSectionTab(const std::string& section);
  // Returns the row height; a registered control is the property's editor.
  int PlaceControl(IControl* control, const std::string& prefix, const TPropInfo& prop,
                   std::optional<TPropControl> registered);
  ILabel* AddPropLabel(ITabSheet* sheet, const TPropInfo& prop);
  void CreatePropControl(const TPropInfo& prop, const std::string& section);
  void LoadPropControl(const TPropInfo& prop);
  void SavePropControl(const TPropInfo& prop);
  void ControlChanged();
  void ShowTextCheck(const std::string& name, IEditBox& edit) const;

  TStringList fSaveList;
  std::vector<std::pair<std::string, std::string>> fClearedKeys;  // section, key: emptied texts of the last save
  NAction fAction = acNone;
  IPageContainer* fPageCnl = nullptr;
  std::map<std::string, TPropControl> fPropCnls;
  std::map<std::string, TTextCheck> fTextChecks;
  std::string fSectionName;
  bool fChanged = false;
  std::map<std::string, ITabSheet*> fSectionTabs;
  // Kept per object (not per program) so every settings object names and
  // places its pages alike.
  int NextControlTop = 5;
  int TabSheetCount = 0;
};

}  // namespace vorn
