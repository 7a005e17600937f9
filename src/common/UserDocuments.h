// Opening the user's custom dictionary and the Quick Start guide on the
// desktop. A missing file, or one the desktop refuses to open, shows the
// error box and gives false.
#pragma once

namespace vorn {

bool OpenMyDictionary();
bool OpenQuickStart(bool worldEnglish);

}  // namespace vorn
