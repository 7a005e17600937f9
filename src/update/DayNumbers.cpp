/*
 * Encodes dates on the header's day-number scale with std::chrono. TryEncodeDate validates a date
 * and shifts the Unix day count onto that scale, DateTimeNow adds the local time of day as a
 * fraction, and WholeDaysBetween measures the gap between two such values.
 */
#include "update/DayNumbers.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "common/LocalTime.h"

namespace vorn {

namespace {

constexpr int32_t UnixEpochDay = 25569;  // 1 January 1970

}  // namespace

bool TryEncodeDate(int year, int month, int day, int32_t& dayNumber) {
  using namespace std::chrono;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const year_month_day date{std::chrono::year{year},
                            std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;
  // sys_days counts days from 1 January 1970, so adding UnixEpochDay moves the count onto the
  // header's scale: that date gives 0 + 25569 = 25569.
  dayNumber = static_cast<int32_t>(sys_days(date).time_since_epoch().count()) + UnixEpochDay;
  return true;
}

double DateTimeNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const std::tm local = LocalTime(secs);
  int32_t day = 0;
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  // For example, 18:00 local time is 64800 seconds, which adds 0.75 to the day number.
  return day + seconds / 86400.0;
}

int64_t WholeDaysBetween(double now, double since) {
  return static_cast<int64_t>(std::trunc(now - since));
}

}  // namespace vorn
