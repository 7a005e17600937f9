/*
 * Lists the completion settings' descriptors ahead of the inherited ones, so the walk meets the
 * concrete class's properties first.
 */
#include "settings/ComplSettings.h"

namespace vorn {

void TComplSettings::AppendProperties(TPropList& list) const {
  static const TPropInfo own[] = {VORN_PROPERTIES_TComplSettings(VORN_SETTING_INFO)};
  AppendPropInfos(list, own);
  TStreamSettings::AppendProperties(list);
}

}  // namespace vorn
