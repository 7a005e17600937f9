// One flag per packed chord index, one bit each: a table of 2^25 flags
// costs 4 MiB instead of 32.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace vorn {

class TChordFlags {
public:
  static constexpr uint32_t Count = 1u << 25;

  // calloc leaves untouched pages unmapped, so an empty table costs
  // next to nothing until flags are set.
  TChordFlags() : fWords(static_cast<uint64_t*>(std::calloc(Count / 64, sizeof(uint64_t)))) {
    if (!fWords) throw std::bad_alloc();
  }

  bool test(uint32_t index) const { return (fWords[index >> 6] >> (index & 63)) & 1u; }
  void set(uint32_t index, bool value) {
    const uint64_t bit = uint64_t{1} << (index & 63);
    if (value)
      fWords[index >> 6] |= bit;
    else
      fWords[index >> 6] &= ~bit;
  }

private:
  struct Free {
    void operator()(uint64_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint64_t[], Free> fWords;
};

}  // namespace vorn
