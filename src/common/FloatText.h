// Number texts that do not depend on the process locale: the desktop
// sets LC_NUMERIC, which would turn printf's decimal point into a comma.
#pragma once
#include <charconv>
#include <string>

namespace vorn {

// printf's "%.<precision>g" as in the C locale.
inline std::string FormatG(double v, int precision) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  return std::string(buf, r.ptr);
}

// printf's "%.<decimals>f" as in the C locale.
inline std::string FormatF(double v, int decimals) {
  char buf[400];  // room for the largest double written in full
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// The shortest text that reads back as the same double.
inline std::string FormatExact(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace vorn
