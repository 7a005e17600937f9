#include "settings/ReplacerSettings.h"

namespace vorn {

void TReplacerSettings::AppendProperties(TPropList& list) const {
  static const TPropInfo own[] = {VORN_PROPERTIES_TReplacerSettings(VORN_SETTING_INFO)};
  AppendPropInfos(list, own);
  TComplSettings::AppendProperties(list);
}

}  // namespace vorn
