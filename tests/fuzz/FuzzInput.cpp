/*
 * Reads the fuzzer's bytes front to back through one cursor, fPos, that never passes fSize; reads
 * past the end give 0 or a shorter string instead of failing. FuzzFail prints the broken check and
 * aborts.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace vorn {

uint8_t TFuzzInput::Byte() { return fPos < fSize ? fData[fPos++] : 0; }

std::string TFuzzInput::Take(size_t n) {
  // n is clipped to the bytes left: with n 10 and 4 left, it takes 4.
  const size_t k = n < fSize - fPos ? n : fSize - fPos;
  std::string s(reinterpret_cast<const char*>(fData + fPos), k);
  fPos += k;
  return s;
}

std::string TFuzzInput::TakeUntil(char stop) {
  size_t e = fPos;
  while (e < fSize && fData[e] != static_cast<uint8_t>(stop)) ++e;
  std::string s(reinterpret_cast<const char*>(fData + fPos), e - fPos);
  // Steps past the stop byte when one was found; otherwise fPos stays at fSize.
  fPos = e < fSize ? e + 1 : e;
  return s;
}

std::string TFuzzInput::Rest() { return Take(fSize - fPos); }

void FuzzFail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace vorn
