// How a hint looks: its title and its colours (0xRRGGBB) for each text mode
// and reply type.
#pragma once
#include <cstdint>
#include <string>

#include "common/HintKinds.h"

namespace vorn {

std::string HintTitle(eTextMode m, eReplaceType t);
uint32_t HintBackColour(eTextMode m, eReplaceType t, bool monochrome);
uint32_t HintTextColour(eTextMode m, eReplaceType t, bool monochrome);

}  // namespace vorn
