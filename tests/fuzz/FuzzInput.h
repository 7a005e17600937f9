// Reading a fuzz input as a sequence of choices, the same way on every
// compiler, and the check that turns a broken promise into a crash the
// fuzzer records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

class TFuzzInput {
public:
  TFuzzInput(const uint8_t* data, size_t size) : fData(data), fSize(size) {}

  bool empty() const { return fPos >= fSize; }
  // The next byte, 0 once the input is used up.
  uint8_t Byte();
  // Up to n bytes.
  std::string Take(size_t n);
  // Bytes up to the next occurrence of stop (which is skipped), or the rest.
  std::string TakeUntil(char stop);
  std::string Rest();

private:
  const uint8_t* fData;
  size_t fSize;
  size_t fPos = 0;
};

// Prints what was broken and aborts: the fuzzer saves the input.
[[noreturn]] void FuzzFail(const char* file, int line, const std::string& what);

}  // namespace vorn

#define FUZZ_CHECK(cond, what) \
  do { if (!(cond)) ::vorn::FuzzFail(__FILE__, __LINE__, (what)); } while (0)
