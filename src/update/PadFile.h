// The PAD file (Portable Application Description, XML) as the update
// check reads it: the version, the download address, the release date.
#pragma once
#include <cstdint>
#include <string>

#include "update/WebUpdate.h"

namespace vorn {

struct TPadInfo {
  TSimpleVersion version;     // all zero unless every version element is a whole number
  std::string downloadUrl;    // Primary_Download_URL, blanks trimmed
  int32_t releaseDate = 0;    // day number; 0 unless year, month and day are whole numbers
  bool integersGood = false;  // every number element held a whole number
};

// EDataErr for a text that is not XML, a missing element, or a release
// year, month and day that form no date. An element that is not a whole
// number only clears integersGood: the others are still read.
TPadInfo ParsePad(const std::string& text);

}  // namespace vorn
