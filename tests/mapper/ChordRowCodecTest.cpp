/*
 * Tests the chord row codec, which turns a 32-character row of '0' and '1' into a shorter code
 * string and back. RowOf marks each key at its mapper code position. Worked rows pin exact codes,
 * and the round-trip test covers every row with one or two ones, 20000 seeded random rows, and the
 * all-zero and all-one rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "mapper/ChordRowCodec.h"
#include "mapper/Mapper.h"

using namespace vorn;

namespace {

// A row with '1' at the position of each key's mapper code.
std::string RowOf(const std::string& keys) {
  std::string row(32, '0');
  // Every key passed in needs a mapper code below 32 to index the row.
  for (char k : keys) row[static_cast<size_t>(TMapper::chordKeyCode(k))] = '1';
  return row;
}

}  // namespace

TEST(ChordRowCodec, WorkedRowsOfTheEmptyPrefix) {
  const std::pair<std::string, std::string> cases[] = {
      {"a", "nwxze"},
      {"abc", "7wxz"},
      {"';", "wxz3"},
      {"z", "wxrz0"},
      {TMapper::ChordKeys(), "7WXF"},
      {TMapper::ChordKeys().substr(0, 5) + TMapper::ChordKeys().substr(6), "3WXF"},  // all but a
  };
  for (const auto& [keys, encoded] : cases) {
    EXPECT_EQ(EncodeChordRow(RowOf(keys)), encoded) << keys;
    EXPECT_EQ(DecodeChordRow(encoded), RowOf(keys)) << keys;
  }
}

TEST(ChordRowCodec, DecodingRestoresEveryRow) {
  std::vector<std::string> rows;
  for (int i = 0; i < 32; ++i)
    for (int j = i; j < 32; ++j) {
      std::string row(32, '0');
      row[static_cast<size_t>(i)] = row[static_cast<size_t>(j)] = '1';
      rows.push_back(row);
    }
  // The fixed seed gives the same random rows on every run.
  std::mt19937 rng(20240607);
  for (int n = 0; n < 20000; ++n) {
    std::string row(32, '0');
    const uint32_t bits = rng();
    for (int i = 0; i < 32; ++i)
      if (bits >> i & 1) row[static_cast<size_t>(i)] = '1';
    rows.push_back(row);
  }
  rows.push_back(std::string(32, '0'));
  rows.push_back(std::string(32, '1'));
  for (const std::string& row : rows) {
    const std::string encoded = EncodeChordRow(row);
    ASSERT_EQ(DecodeChordRow(encoded), row) << encoded;
    // Every code, even for the all-one row, must be strictly shorter than the 32-character row.
    EXPECT_LT(encoded.size(), row.size()) << row;
  }
}

TEST(ChordRowCodec, ReplacementsAreCaseSensitiveAndUnaligned) {
  // A group is found wherever it stands: "10000" is "1" then "0000".
  EXPECT_EQ(EncodeChordRow("10000"), "1z");
  EXPECT_EQ(DecodeChordRow("1z"), "10000");
  // Upper-case Z is no code and passes through.
  EXPECT_EQ(DecodeChordRow("Z"), "Z");
}
