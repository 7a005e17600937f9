/*
 * Builds the descriptors of the Interface and Advanced settings, plus the start-at-log-in option,
 * which lives in the autostart entry rather than in the settings file. That option's descriptor is
 * inserted right after HintAtBottomOfScreen, so it becomes the last Interface row. Its write
 * catches EFileError and shows an error box, so the walk goes on to the next property.
 */
#include "settings/ReplacerSettings.h"

#include "common/Errors.h"
#include "common/MessageBoxes.h"
#include "common/VornCommon.h"

namespace vorn {

namespace {

TPropInfo StartAtLogInInfo() {
  return TPropInfo{"StartVornWhenILogIn", TValueKind::Boolean,
                   [](const TStreamSettings& s) -> TPropValue {
                     return static_cast<const TReplacerSettings&>(s).StartVornWhenILogIn();
                   },
                   [](TStreamSettings& s, const TPropValue& v) {
                     try {
                       static_cast<TReplacerSettings&>(s).setStartVornWhenILogIn(std::get<bool>(v));
                     } catch (const EFileError& e) {
                       ErrorBox(std::string("Vorn could not change its start at log-in: ") + e.what());
                     }
                   },
                   {TSectionAttribute("Interface"), TDontStoreAttribute()}};
}

}  // namespace

bool TReplacerSettings::StartVornWhenILogIn() const { return fAutostart && fAutostart->Exists(); }

void TReplacerSettings::setStartVornWhenILogIn(bool v) {
  // Without an entry, or when the entry already matches v, nothing is touched, and the check box's
  // later re-read shows the unchanged state.
  if (!fAutostart || v == fAutostart->Exists()) return;
  if (!v) {
    fAutostart->Remove();
    return;
  }
  const std::string program = get_exe_path();
  if (program.empty()) throw EFileError("the path of the running program is unknown");
  fAutostart->Write(program);
}

void TReplacerSettings::AppendProperties(TPropList& list) const {
  static const TPropInfo own[] = {VORN_PROPERTIES_TReplacerSettings(VORN_SETTING_INFO)};
  // Static, like the array, so the pointers pushed into the list stay valid after the call
  // returns.
  static const TPropInfo startAtLogIn = StartAtLogInInfo();
  for (const TPropInfo& info : own) {
    list.push_back(&info);
    // The last row of the Interface page: the page's rows stay together.
    if (info.name == "HintAtBottomOfScreen") list.push_back(&startAtLogIn);
  }
  TComplSettings::AppendProperties(list);
}

}  // namespace vorn
