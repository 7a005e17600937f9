/*
 * Lists this class's own settings as properties in macro order, then appends those of
 * TReplacerSettings.
 */
#include "settings/VornSettings.h"

namespace vorn {

void TVornSettings::AppendProperties(TPropList& list) const {
  static const TPropInfo own[] = {VORN_PROPERTIES_TVornSettings(VORN_SETTING_INFO)};
  AppendPropInfos(list, own);
  TReplacerSettings::AppendProperties(list);
}

}  // namespace vorn
