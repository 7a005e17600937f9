/*
 * Gives the four-letter key name for an X keycode on the main typing rows, or null for any other
 * keycode. Each row covers consecutive keycodes from its first, so 24 gives "AD01".
 */
#include "platform/ibus/EvdevKeyNames.h"

#include <array>

namespace vorn {

namespace {

// The rows run on unbroken from the first X keycode named.
struct TKeyRow {
  unsigned firstKeycode;
  // Slots left out of a row are null, so keycode 62 or 95 also yields null.
  std::array<const char*, 12> names;
};

constexpr TKeyRow Rows[] = {
    {10, {"AE01", "AE02", "AE03", "AE04", "AE05", "AE06", "AE07", "AE08", "AE09", "AE10", "AE11", "AE12"}},
    {24, {"AD01", "AD02", "AD03", "AD04", "AD05", "AD06", "AD07", "AD08", "AD09", "AD10", "AD11", "AD12"}},
    {38, {"AC01", "AC02", "AC03", "AC04", "AC05", "AC06", "AC07", "AC08", "AC09", "AC10", "AC11", "TLDE"}},
    {51, {"BKSL", "AB01", "AB02", "AB03", "AB04", "AB05", "AB06", "AB07", "AB08", "AB09", "AB10"}},
    {94, {"LSGT"}},
};

}  // namespace

const char* EvdevKeyName(unsigned xKeycode) {
  for (const TKeyRow& row : Rows)
    if (xKeycode >= row.firstKeycode && xKeycode - row.firstKeycode < row.names.size())
      return row.names[xKeycode - row.firstKeycode];
  return nullptr;
}

}  // namespace vorn
