/*
 * Build lays out the values one level per bit, starting from the most significant. Each level
 * records that bit for every position, keeps running counts of ones, and then stably reorders the
 * values so that zeros come before ones for the next level. A position moves down a level through
 * rank1: a zero at i goes to i minus the ones before it, and a one goes to zeros plus the ones
 * before it. NextValue uses next to follow bound's bits and switches to smallest once a branch
 * already exceeds bound.
 */
#include "textmodel/WaveletMatrix.h"

#include <bit>

namespace vorn {

uint32_t TWaveletMatrix::Level::rank1(uint32_t i) const {
  // Keeps only the low i&63 bits of the word; the zero case avoids a 64-bit shift. Example: i = 70
  // counts bits 0..5 of word 1 and adds ranks[1].
  const uint64_t below = (i & 63) == 0 ? 0 : bits[i >> 6] & (~uint64_t{0} >> (64 - (i & 63)));
  return ranks[i >> 6] + static_cast<uint32_t>(std::popcount(below));
}

void TWaveletMatrix::Clear() {
  fLevels.clear();
  fSize = 0;
}

void TWaveletMatrix::Build(std::vector<uint32_t> values) {
  Clear();
  fSize = values.size();
  uint32_t maxValue = 0;
  for (uint32_t v : values) maxValue = v > maxValue ? v : maxValue;
  // An empty list or one of all zeros still gets one level. Example: a maximum of 5 gives 3
  // levels.
  const int height = std::bit_width(maxValue) == 0 ? 1 : std::bit_width(maxValue);
  fLevels.resize(static_cast<size_t>(height));
  std::vector<uint32_t> zeros, ones;
  zeros.reserve(fSize);
  ones.reserve(fSize);
  const size_t words = fSize / 64 + 1;  // one spare word so that rank1(size) is defined
  for (int l = 0; l < height; ++l) {
    Level& level = fLevels[static_cast<size_t>(l)];
    const int bit = height - 1 - l;
    level.bits.assign(words, 0);
    level.ranks.assign(words, 0);
    zeros.clear();
    ones.clear();
    for (size_t i = 0; i < fSize; ++i) {
      if ((values[i] >> bit) & 1u) {
        level.bits[i >> 6] |= uint64_t{1} << (i & 63);
        ones.push_back(values[i]);
      } else {
        zeros.push_back(values[i]);
      }
    }
    uint32_t count = 0;
    for (size_t w = 0; w < words; ++w) {
      level.ranks[w] = count;
      count += static_cast<uint32_t>(std::popcount(level.bits[w]));
    }
    level.zeros = static_cast<uint32_t>(zeros.size());
    // The next level sees the values stably split by this bit.
    values.assign(zeros.begin(), zeros.end());
    values.insert(values.end(), ones.begin(), ones.end());
  }
}

int64_t TWaveletMatrix::NextValue(size_t begin, size_t end, uint32_t bound) const {
  if (end > fSize) end = fSize;
  if (begin >= end) return -1;
  const size_t height = fLevels.size();
  // Example: with 3 levels every value is at most 7, so bound 8 gives 8>>3 = 1 and no answer.
  if (height < 32 && (uint64_t{bound} >> height) != 0) return -1;  // above every value
  return next(0, static_cast<uint32_t>(begin), static_cast<uint32_t>(end), bound, 0, true);
}

// tight: the bits chosen so far equal those of bound.
int64_t TWaveletMatrix::next(size_t l, uint32_t begin, uint32_t end, uint32_t bound, uint32_t value,
                             bool tight) const {
  if (begin >= end) return -1;
  if (!tight) return smallest(l, begin, end, value);
  if (l == fLevels.size()) return value;
  const Level& level = fLevels[l];
  const uint32_t bit = static_cast<uint32_t>(fLevels.size() - 1 - l);
  const uint32_t ob = level.rank1(begin), oe = level.rank1(end);
  const uint32_t zb = begin - ob, ze = end - oe;
  // When bound has a 1 at this bit, only the ones side can still reach bound, so the search stays
  // tight there.
  if ((bound >> bit) & 1u) return next(l + 1, level.zeros + ob, level.zeros + oe, bound, value | (1u << bit), true);
  // When bound has a 0 here, the zeros side is tried first, still tight. If it has nothing, every
  // value on the ones side already exceeds bound, so its smallest value is the answer.
  const int64_t low = next(l + 1, zb, ze, bound, value, true);
  if (low >= 0) return low;
  return smallest(l + 1, level.zeros + ob, level.zeros + oe, value | (1u << bit));
}

int64_t TWaveletMatrix::smallest(size_t l, uint32_t begin, uint32_t end, uint32_t value) const {
  if (begin >= end) return -1;
  for (; l < fLevels.size(); ++l) {
    const Level& level = fLevels[l];
    const uint32_t bit = static_cast<uint32_t>(fLevels.size() - 1 - l);
    const uint32_t ob = level.rank1(begin), oe = level.rank1(end);
    // The zeros side is taken whenever it holds a position, since it holds the smaller values.
    if (end - oe > begin - ob) {
      begin -= ob;
      end -= oe;
    } else {
      begin = level.zeros + ob;
      end = level.zeros + oe;
      value |= 1u << bit;
    }
  }
  return value;
}

}  // namespace vorn
