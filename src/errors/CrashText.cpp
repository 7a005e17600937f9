/*
 * Appends text into one fixed 32768-byte buffer inside the object, doing number, hex and date
 * formatting by hand so that no call allocates, locks or asks for the time zone; anything past the
 * buffer's end is cut off.
 */
#include "errors/CrashText.h"

#include <cstring>

namespace vorn {

void TCrashText::Put(const char* text, size_t length) {
  const size_t room = sizeof fText - fLength;
  if (length > room) length = room;
  std::memcpy(fText + fLength, text, length);
  fLength += length;
}

void TCrashText::Put(const char* text) { Put(text, std::strlen(text)); }

void TCrashText::PutNumber(long long value, int width) {
  char digits[24];
  int n = 0;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the smallest long long from overflowing; the sign is
  // written before the zero padding, so (-5, 3) gives "-005".
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 || n < width);
  if (negative) Put("-");
  while (n > 0) Put(&digits[--n], 1);
}

void TCrashText::PutHex(uintptr_t value) {
  char digits[2 * sizeof value];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % 16];
    value /= 16;
  } while (value > 0);
  Put("0x");
  while (n > 0) Put(&digits[--n], 1);
}

// UTC: the local time zone is not safe to ask here.
void TCrashText::PutUtcTime(std::time_t now) {
  // Worked case: now = 0 gives days 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, so day
  // 1, month 1 and year 1970, written as "1970-01-01 00:00:00 UTC".
  long long days = now / 86400, seconds = now % 86400;
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  days += 719468;
  const long long era = days / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2);
  PutNumber(year, 4), Put("-"), PutNumber(month, 2), Put("-"), PutNumber(day, 2);
  Put(" "), PutNumber(seconds / 3600, 2), Put(":"), PutNumber(seconds / 60 % 60, 2);
  Put(":"), PutNumber(seconds % 60, 2), Put(" UTC");
}

}  // namespace vorn
