// Text put together where nothing may be allocated or locked: in a fatal
// signal's handler or an unhandled exception's filter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace vorn {

class TCrashText {
public:
  void Put(const char* text);
  void Put(const char* text, size_t length);
  void PutNumber(long long value, int width = 1);  // zeros in front up to width
  void PutHex(uintptr_t value);                    // "0x..."
  void PutUtcTime(std::time_t when);               // "YYYY-MM-DD hh:mm:ss UTC"
  const char* data() const { return fText; }
  size_t size() const { return fLength; }
  void Clear() { fLength = 0; }

private:
  char fText[32768];
  size_t fLength = 0;  // what does not fit is dropped
};

}  // namespace vorn
