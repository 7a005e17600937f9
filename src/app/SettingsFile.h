// Start-up's reading of options.ini: a file that cannot be read or parsed
// is reported and start-up goes on with what was read.
#pragma once
#include <string>

#include "settings/VornSettings.h"

namespace vorn {

// Without a file the first-start values apply. An Integer key whose text is no number is reported too, then read as 0,
// so that every other saved value is read and kept when the file is
// written back at exit.
void ReadOptionsFile(TVornSettings& settings, const std::string& path);

}  // namespace vorn
