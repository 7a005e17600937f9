// Trimming as the text model's rules mean it: blanks and control characters.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

inline std::string TrimText(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace vorn
