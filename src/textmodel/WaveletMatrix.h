// A fixed sequence of integers that answers, for a range of positions, the
// smallest value at or above a bound, in time proportional to the bit width
// of the values and in about one bit per value and level of memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

class TWaveletMatrix {
public:
  void Build(std::vector<uint32_t> values);
  void Clear();
  size_t size() const { return fSize; }
  // Smallest value >= bound among the positions [begin, end); -1 when none.
  int64_t NextValue(size_t begin, size_t end, uint32_t bound) const;

private:
  struct Level {
    std::vector<uint64_t> bits;   // bit i: the level's bit of the value at position i
    std::vector<uint32_t> ranks;  // ones before each 64-bit word
    uint32_t zeros = 0;
    uint32_t rank1(uint32_t i) const;  // ones in [0, i)
  };
  int64_t next(size_t level, uint32_t begin, uint32_t end, uint32_t bound, uint32_t value, bool tight) const;
  int64_t smallest(size_t level, uint32_t begin, uint32_t end, uint32_t value) const;

  std::vector<Level> fLevels;  // most significant bit first
  size_t fSize = 0;
};

}  // namespace vorn
