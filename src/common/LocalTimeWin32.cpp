/*
 * localtime_s, the Windows reentrant form, takes the result first and the time second.
 */
#include "common/LocalTime.h"

namespace vorn {

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

}  // namespace vorn
