/*
 * Checks the text ShowStats builds and the file SaveStatsReport writes. The report has sections
 * for key pairs, finger pairs, times by destination key and a summary, with lines separated by
 * CRLF. Each data line is a label followed by comma-separated entries, so Entry with PairIndex
 * picks out the value for one pair.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "profiler/profiler.h"

using namespace vorn;

namespace {

// Keeps empty parts: n separators always give n + 1 parts, so a text ending in sep yields a
// trailing empty one.
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t hit; (hit = text.find(sep, start)) != std::string::npos; start = hit + sep.size())
    parts.push_back(text.substr(start, hit - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Entry i (0 = the label) of a line whose entries hold no comma.
std::string Entry(const std::string& line, size_t i) { return Split(line, ",").at(i); }

// The printable characters run from 32 to 126, 95 of them, in from-major order, and the + 1 skips
// the label. For 't' to 'h': 84 * 95 + 72 + 1 = 8053.
constexpr size_t PairIndex(char from, char to) {
  return static_cast<size_t>(from - 32) * 95 + static_cast<size_t>(to - 32) + 1;
}

}  // namespace

// ShowStats replaces the string's old text. With no pairs there are 17 lines, the last being the
// summary, and no CPM line.
TEST(ProfilerStats, EmptyProfileHasSeventeenLinesAndNoRate) {
  TTempDir dir;
  TProfiler p(dir.path());
  std::string report = "old text";
  p.ShowStats(report);
  const auto lines = Split(report, "\r\n");
  ASSERT_EQ(lines.size(), 17u);
  const std::string heads[] = {
      "*** KEY PAIRS ***",    "FROM-TO:", "INTERVAL(MS):", "COUNT:", "AVE(MS):",
      "*** FINGER PAIRS ***", "FROM-TO:", "INTERVAL(MS):", "COUNT:", "AVE(MS):",
      "*** KEY TIMES ***",    "TO:",      "INTERVAL(MS):", "COUNT:", "AVE(MS):",
      "***SUMMARY ***"};
  for (size_t i = 0; i < std::size(heads); ++i) EXPECT_EQ(lines[i].rfind(heads[i], 0), 0u) << i;
  // Label plus 9,025 pairs, 100 finger pairs, 95 keys.
  const std::pair<size_t, size_t> entries[] = {{2, 9026}, {3, 9026}, {4, 9026}, {6, 101}, {7, 101},
                                               {8, 101},  {9, 101},  {12, 96},  {13, 96}, {14, 96}};
  for (const auto& [line, count] : entries)
    EXPECT_EQ(Split(lines[line], ",").size(), count) << line;
  // Each of the 95 * 95 headings takes four characters: the comma and a from-dash-to triple.
  EXPECT_EQ(lines[1].size(), std::string("FROM-TO:").size() + 9025 * 4);
  EXPECT_EQ(lines[1].substr(0, 20), "FROM-TO:, - , -!, -\"");
  EXPECT_EQ(lines[6].substr(0, 20), "FROM-TO:,0-0,0-1,0-2");
  EXPECT_EQ(lines[11].substr(0, 15), "TO:, ,!,\",#,$,%");
  for (size_t line : {4u, 9u, 14u}) {
    const auto parts = Split(lines[line], ",");
    for (size_t i = 1; i < parts.size(); ++i) ASSERT_EQ(parts[i], "-") << line;
  }
  EXPECT_EQ(lines[16], "Num Key Presses: 0, total Time:0");
}

// t-h is typed at gaps of 100 and 300 ms, for a total of 400, a count of 2 and an average of 200.
// The gaps of 1900 and 2700 ms count nothing, and space-1 adds 50. CPM is 3 pairs in 450 ms: 3 /
// 450 * 60000 = 400.
TEST(ProfilerStats, SmallProfile) {
  TTempDir dir;
  TProfiler p(dir.path());
  p.AddKeyPairToProfile(u't', 0);
  p.AddKeyPairToProfile(u'h', 100);
  p.AddKeyPairToProfile(u't', 2000);
  p.AddKeyPairToProfile(u'h', 2300);
  p.AddKeyPairToProfile(u' ', 5000);
  p.AddKeyPairToProfile(u'1', 5050);
  std::string report;
  p.ShowStats(report);
  const auto lines = Split(report, "\r\n");
  ASSERT_EQ(lines.size(), 18u);
  // Key pairs.
  EXPECT_EQ(Entry(lines[2], PairIndex('t', 'h')), "400");
  EXPECT_EQ(Entry(lines[3], PairIndex('t', 'h')), "2");
  EXPECT_EQ(Entry(lines[4], PairIndex('t', 'h')), "200");
  EXPECT_EQ(Entry(lines[3], PairIndex(' ', '1')), "1");
  EXPECT_EQ(Entry(lines[4], PairIndex('h', 't')), "-");
  // Finger pairs: t is column 4, h column 9; space and digits have none.
  EXPECT_EQ(Entry(lines[6], 4 * 10 + 9 + 1), "4-9");
  EXPECT_EQ(Entry(lines[7], 4 * 10 + 9 + 1), "400");
  EXPECT_EQ(Entry(lines[8], 4 * 10 + 9 + 1), "2");
  EXPECT_EQ(Entry(lines[9], 4 * 10 + 9 + 1), "200");
  int fingerCount = 0;
  // Space and digits have no finger, so only the two t-h pairs appear.
  for (size_t i = 1; i <= 100; ++i) fingerCount += std::stoi(Entry(lines[8], i));
  EXPECT_EQ(fingerCount, 2);
  // Key times by destination key.
  EXPECT_NE(lines[11].find(",g,h,i,"), std::string::npos);
  // Key times are indexed by destination alone: 'h' - 32 + 1 = 73.
  EXPECT_EQ(Entry(lines[12], 'h' - 32 + 1), "400");
  EXPECT_EQ(Entry(lines[13], '1' - 32 + 1), "1");
  EXPECT_EQ(Entry(lines[14], '1' - 32 + 1), "50");
  EXPECT_EQ(lines[16], "Num Key Presses: 3, total Time:450");
  EXPECT_EQ(lines[17], "CPM: 400.00");
}

// Values print with five significant digits: 123456 as 1.2346e+05, 123456 / 3 as 41152 and 1 / 7
// as 0.14286. The summary adds up 3 + 7 presses and 123457 ms, so CPM is 10 / 123457 * 60000,
// about 4.86.
TEST(ProfilerStats, NumberFormats) {
  TTempDir dir;
  dir.write("vornProfiler.ini", "[COUNT]\n6162=3\n6263=7\n[TIME]\n6162=123456\n6263=1\n");
  TProfiler p(dir.path());
  std::string report;
  p.ShowStats(report);
  const auto lines = Split(report, "\r\n");
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(Entry(lines[2], PairIndex('a', 'b')), "1.2346e+05");
  EXPECT_EQ(Entry(lines[4], PairIndex('a', 'b')), "41152");
  EXPECT_EQ(Entry(lines[4], PairIndex('b', 'c')), "0.14286");
  EXPECT_EQ(lines[16], "Num Key Presses: 10, total Time:1.2346e+05");
  EXPECT_EQ(lines[17], "CPM: 4.86");
}

// The folder is given with and without its trailing separator. Both give the same file, whose text
// is the report plus a final CRLF.
TEST(ProfilerStats, ReportFileEndsEveryLine) {
  TTempDir dir;
  TProfiler p(dir.path());
  std::string report;
  p.ShowStats(report);
  for (const std::string& folder : {dir.path(), dir.path().substr(0, dir.path().size() - 1)}) {
    const std::string path = p.SaveStatsReport(folder);
    EXPECT_EQ(path, dir.file("VornProfilingFull.txt"));
    EXPECT_EQ(dir.read("VornProfilingFull.txt"), report + "\r\n");
  }
}
