// Dates as day numbers counted from 30 December 1899 (day 0), the form in
// which the update check's settings store them; a time of day is the
// fraction.
#pragma once
#include <cstdint>

namespace vorn {

// False when year, month and day do not form a date of the years 1 to 9999.
bool TryEncodeDate(int year, int month, int day, int32_t& dayNumber);
// The local date and time now.
double DateTimeNow();
// The whole days from `since` to `now`, cut toward zero.
int64_t WholeDaysBetween(double now, double since);

}  // namespace vorn
