/*
 * Fills a zeroed tm with the reentrant localtime_r rather than localtime's shared buffer.
 */
#include "common/LocalTime.h"

namespace vorn {

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace vorn
