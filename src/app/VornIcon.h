// The program's icon, drawn for Vorn (icons/vorn.svg), for the tray and the windows.
#pragma once
#include <QIcon>

namespace vorn {

QIcon VornIcon();

}  // namespace vorn
