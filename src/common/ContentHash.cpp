#include "common/ContentHash.h"

#include <bit>
#include <cstring>

#include "common/FileUtil.h"
#include "common/MappedFile.h"

namespace vorn {

namespace {

// Words are read as they lie in memory; the hash must be the same on every build.
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full, kPrime3 = 0x165667B19E3779F9ull;

uint64_t Word(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

uint64_t Mix(uint64_t lane, uint64_t word) { return std::rotl(lane + word * kPrime2, 31) * kPrime1; }

uint64_t Avalanche(uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  return h ^ (h >> 32);
}

}  // namespace

// Four independent lanes over 32-byte stripes keep the multiplier busy; the
// rest goes a word, then a byte at a time into the first lane.
uint64_t ContentHash(const unsigned char* data, size_t size) {
  uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  size_t at = 0;
  for (; at + 32 <= size; at += 32)
    for (size_t i = 0; i < 4; ++i) lanes[i] = Mix(lanes[i], Word(data + at + 8 * i));
  uint64_t h = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
  h += size;
  for (; at + 8 <= size; at += 8) h = std::rotl(h ^ Mix(0, Word(data + at)), 27) * kPrime1 + kPrime3;
  for (; at < size; ++at) h = std::rotl(h ^ (data[at] * kPrime3), 11) * kPrime1;
  return Avalanche(h);
}

uint64_t FileContentHash(const std::string& path) {
  // A mapping of its own, gone when hashed: its pages do not stay counted
  // against the program, as a read buffer or a long-lived mapping would.
  if (FileSize(path).value_or(1) == 0) return ContentHash(nullptr, 0);
  const TMappedFile file(path);
  return ContentHash(file.data(), file.size());
}

}  // namespace vorn
