/*
 * Returns the program icon from the Qt resources, loaded once on the first call.
 */
#include "app/VornIcon.h"

namespace vorn {

QIcon VornIcon() {
  static const QIcon icon(":/vorn/icons/vorn.svg");
  return icon;
}

}  // namespace vorn
