/*
 * Packs a row of '0' and '1' characters into a shorter text and unpacks it again, using only
 * whole-string replacements applied in a fixed order. Each table entry rewrites every occurrence
 * of its first string, so a later entry can merge what earlier ones produced. Decoding walks its
 * own table, which expands merged runs before groups.
 */
#include "mapper/ChordRowCodec.h"

#include <array>
#include <utility>

namespace vorn {

namespace {

using TStep = std::pair<const char*, const char*>;

// Order matters: four-bit groups first, then pairs, then runs of the
// group letters; decoding undoes the runs before the groups.
constexpr std::array<TStep, 31> EncodeSteps{{
    {"0000", "z"}, {"0001", "N"}, {"0010", "2"}, {"0011", "3"}, {"0100", "4"}, {"0101", "5"},
    {"0110", "6"}, {"0111", "7"}, {"1000", "8"}, {"1001", "9"}, {"1010", "A"}, {"1011", "B"},
    {"1100", "C"}, {"1101", "D"}, {"1110", "E"}, {"1111", "F"}, {"00", "e"},   {"01", "n"},
    {"10", "p"},   {"11", "h"},   {"FF", "X"},   {"XX", "W"},   {"WW", "V"},   {"VV", "U"},
    {"zz", "x"},   {"xx", "w"},   {"ww", "v"},   {"vv", "u"},   {"uw", "t"},   {"ux", "s"},
    {"e1", "r"},
}};

constexpr std::array<TStep, 31> DecodeSteps{{
    {"r", "e1"},   {"s", "ux"},   {"t", "uw"},   {"u", "vv"},   {"v", "ww"},   {"w", "xx"},
    {"x", "zz"},   {"U", "VV"},   {"V", "WW"},   {"W", "XX"},   {"X", "FF"},   {"z", "0000"},
    {"N", "0001"}, {"2", "0010"}, {"3", "0011"}, {"4", "0100"}, {"5", "0101"}, {"6", "0110"},
    {"7", "0111"}, {"8", "1000"}, {"9", "1001"}, {"A", "1010"}, {"B", "1011"}, {"C", "1100"},
    {"D", "1101"}, {"E", "1110"}, {"F", "1111"}, {"e", "00"},   {"n", "01"},   {"p", "10"},
    {"h", "11"},
}};

// Left to right, without overlaps, case-sensitive.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the end of each hit, so overlapping matches are never reused: "zzz"
  // with "zz" to "x" gives "xz".
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out += to;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

template <size_t N>
std::string Apply(std::string text, const std::array<TStep, N>& steps) {
  // Each step sees the whole output of the step before it. Example: "00000000" becomes "zz"
  // through the group step, then "x" through the "zz" step.
  for (const auto& [from, to] : steps) text = ReplaceAll(text, from, to);
  return text;
}

}  // namespace

std::string EncodeChordRow(const std::string& row) { return Apply(row, EncodeSteps); }
// Example: "x" becomes "zz" and then "00000000", undoing the encoding traced above.
std::string DecodeChordRow(const std::string& text) { return Apply(text, DecodeSteps); }

}  // namespace vorn
