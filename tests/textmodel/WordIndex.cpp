// The word index must answer exactly as a scan of the list in order would.
#include <gtest/gtest.h>

#include <random>

#include "textmodel/WaveletMatrix.h"
#include "textmodel/WordIndex.h"

namespace vorn::test {
namespace {

// The plain scan the index stands in for.
int ScanFrom(const std::vector<std::string>& words, const std::string& prefix, size_t start) {
  for (size_t i = start; i < words.size(); ++i)
    if (words[i].starts_with(prefix) && words[i] != prefix) return static_cast<int>(i);
  return -1;
}

// Short words over a small alphabet (with a two-byte letter), so that
// prefixes, repeats and words equal to a prefix are frequent.
std::vector<std::string> RandomWords(std::mt19937& rng, size_t count) {
  const char* letters[] = {"a", "b", "c", "\u00e9"};
  std::uniform_int_distribution<int> len(1, 5), letter(0, 3);
  std::vector<std::string> words;
  for (size_t i = 0; i < count; ++i) {
    std::string w;
    for (int n = len(rng); n > 0; --n) w += letters[letter(rng)];
    words.push_back(w);
  }
  return words;
}

std::vector<std::string> AllPrefixes() {
  std::vector<std::string> out{""};
  for (size_t from = 0; from < out.size() && out.size() < 90; ++from)
    for (const char* l : {"a", "b", "c", "\u00e9"}) out.push_back(out[from] + l);
  out.push_back("z");  // matches nothing
  return out;
}

void ExpectSameAsScan(const TWordIndex& index, const std::vector<std::string>& words) {
  for (const auto& prefix : AllPrefixes())
    for (size_t start = 0; start <= words.size() + 1; start += 1 + start / 7)
      ASSERT_EQ(index.FindFrom(words, prefix, start), ScanFrom(words, prefix, start))
          << "prefix '" << prefix << "' from " << start;
}

TEST(WordIndex, FindsWhatAScanFinds) {
  std::mt19937 rng(7);
  for (size_t count : {0u, 1u, 2u, 63u, 64u, 65u, 700u}) {
    SCOPED_TRACE(count);
    const auto words = RandomWords(rng, count);
    TWordIndex index;
    index.Build(words);
    ExpectSameAsScan(index, words);
  }
}

TEST(WordIndex, WordsAppendedLaterAreFoundUntilAndAfterTheNextBuild) {
  std::mt19937 rng(11);
  auto words = RandomWords(rng, 300);
  TWordIndex index;
  index.Build(words);
  for (int round = 0; round < 3; ++round) {
    for (const auto& w : RandomWords(rng, 2500)) {
      words.push_back(w);
      index.Appended(words);
    }
    ExpectSameAsScan(index, words);
  }
}

TEST(WordIndex, ContainsExactWordsOnly) {
  std::vector<std::string> words{"the", "then", "The", "caf\u00e9"};
  TWordIndex index;
  index.Build(words);
  words.push_back("later");
  index.Appended(words);
  struct {
    const char* word;
    bool in;
  } cases[] = {{"the", true}, {"The", true}, {"caf\u00e9", true}, {"later", true},
               {"th", false}, {"THE", false}, {"cafe", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(index.Contains(words, c.word), c.in) << c.word;
}

TEST(WaveletMatrix, NextValueMatchesABruteForceSearch) {
  std::mt19937 rng(3);
  for (uint32_t range : {1u, 2u, 17u, 1000u, 1u << 20}) {
    std::uniform_int_distribution<uint32_t> value(0, range - 1);
    std::vector<uint32_t> values(300);
    for (auto& v : values) v = value(rng);
    TWaveletMatrix wm;
    wm.Build(values);
    std::uniform_int_distribution<size_t> pos(0, values.size());
    for (int q = 0; q < 2000; ++q) {
      size_t b = pos(rng), e = pos(rng);
      if (b > e) std::swap(b, e);
      const uint32_t bound = value(rng) + (q % 5 == 0 ? range : 0);
      int64_t expected = -1;
      for (size_t i = b; i < e; ++i)
        if (values[i] >= bound && (expected < 0 || values[i] < expected)) expected = values[i];
      ASSERT_EQ(wm.NextValue(b, e, bound), expected) << "[" << b << "," << e << ") >= " << bound;
    }
  }
}

}  // namespace
}  // namespace vorn::test
