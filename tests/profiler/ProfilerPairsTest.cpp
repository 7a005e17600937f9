/*
 * Checks how the profiler counts two printable keys typed less than a second apart, and how it
 * keeps those counts and summed times in vornProfiler.ini. Entries sit under COUNT and TIME, keyed
 * by the two characters' codes in hexadecimal. Constructing TProfiler loads the file, so each test
 * writes its file into a fresh temporary folder first.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/IniFile.h"
#include "profiler/profiler.h"

using namespace vorn;

namespace {

std::string Fixture(const std::string& name) {
  return ReadFileBytes(std::string(VORN_FIXTURES) + "profiler/" + name);
}

}  // namespace

TEST(ProfilerPairs, PairWithinOneSecondIsCounted) {
  TTempDir dir;
  TProfiler p(dir.path());
  p.AddKeyPairToProfile(u't', 5000);
  p.AddKeyPairToProfile(u'h', 5120);
  EXPECT_EQ(p.PairCount(u't', u'h'), 1);
  EXPECT_EQ(p.PairTime(u't', u'h'), 120);
  EXPECT_EQ(p.PairCount(u'h', u't'), 0);
  EXPECT_TRUE(p.Dirty());
  p.SaveProfile();
  const TIniFile ini(dir.file("vornProfiler.ini"));
  // The key joins the codes of 't' (0x74) and 'h' (0x68).
  EXPECT_EQ(ini.ReadString("COUNT", "7468", ""), "1");
  EXPECT_EQ(ini.ReadString("TIME", "7468", ""), "120");
}

TEST(ProfilerPairs, IntervalsAndRanges) {
  struct Case {
    char16_t first;
    uint32_t t1;
    char16_t second;
    uint32_t t2;
    bool counted;
  };
  // A pair counts only when both characters lie from space to '~' and the gap is under 1000 ms.
  // The gap wraps, so a tick of 0xFFFFFF00 followed by 0x10 counts as 272 ms.
  const Case cases[] = {
      {u'a', 1000, u'b', 1999, true},         // 999 ms
      {u'a', 1000, u'b', 2000, false},        // exactly one second
      {u'a', 0xFFFFFF00u, u'b', 0x10, true},  // the tick count wrapped: 272 ms
      {u' ', 10, u'~', 20, true},             // both ends of the printable range
      {u'a', 10, u'\x7f', 20, false},
      {u'\x1f', 10, u'a', 20, false},
      {u'a', 10, u'\x4e00', 20, false},
      {u'a', 10, u'A', 20, true},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    TProfiler p(dir.path());
    p.AddKeyPairToProfile(c.first, c.t1);
    p.AddKeyPairToProfile(c.second, c.t2);
    if (c.counted) {
      EXPECT_EQ(p.PairCount(c.first, c.second), 1) << static_cast<int>(c.second);
      EXPECT_EQ(p.PairTime(c.first, c.second), static_cast<double>(c.t2 - c.t1));
    }
    // Dirty turns true exactly when a pair was recorded.
    EXPECT_EQ(p.Dirty(), c.counted) << static_cast<int>(c.second);
  }
}

// Enter is outside the range, so it forms no pair and also leaves nothing for 'b' to pair with.
TEST(ProfilerPairs, KeyOutsideTheRangeBreaksTheChain) {
  TTempDir dir;
  TProfiler p(dir.path());
  p.AddKeyPairToProfile(u'a', 100);
  p.AddKeyPairToProfile(u'\r', 150);  // Enter
  p.AddKeyPairToProfile(u'b', 200);
  p.AddKeyPairToProfile(u'c', 260);
  EXPECT_EQ(p.PairCount(u'a', u'b'), 0);
  EXPECT_EQ(p.PairCount(u'b', u'c'), 1);
  EXPECT_EQ(p.PairTime(u'b', u'c'), 60);
}

// The count already holds the largest int32_t and stays there, while the time, absent from the
// file, still rises by 10.
TEST(ProfilerPairs, CountStopsAtItsLargestValue) {
  TTempDir dir;
  dir.write("vornProfiler.ini", "[COUNT]\n6162=2147483647\n");
  TProfiler p(dir.path());
  p.AddKeyPairToProfile(u'a', 0);
  p.AddKeyPairToProfile(u'b', 10);
  EXPECT_EQ(p.PairCount(u'a', u'b'), 2147483647);
  EXPECT_EQ(p.PairTime(u'a', u'b'), 10);
}

TEST(ProfilerFile, LoadsCountsAndTimes) {
  TTempDir dir;
  dir.write("vornProfiler.ini", Fixture("vornProfiler.ini"));
  TProfiler p(dir.path());
  EXPECT_EQ(p.PairCount(u't', u'h'), 3);
  EXPECT_EQ(p.PairTime(u't', u'h'), 450);
  EXPECT_EQ(p.PairCount(u'a', u'b'), 1);
  EXPECT_EQ(p.PairTime(u'a', u'b'), 120);
  EXPECT_FALSE(p.Dirty());
}

// Types a sentence at 97 ms steps, snapshots all 95 * 95 pairs, saves, reloads and compares. The
// fixture already holds t-h with count 3 and time 450, and "the" occurs twice in the sentence.
TEST(ProfilerFile, RoundTripHoldsExactlyTheNonZeroEntries) {
  TTempDir dir;
  dir.write("vornProfiler.ini", Fixture("vornProfiler.ini"));
  std::vector<std::pair<int32_t, double>> saved;
  {
    TProfiler p(dir.path());
    uint32_t t = 0;
    for (char16_t c : std::u16string(u"the quick brown fox, jumps; over 'the' lazy dog.")) {
      t += 97;
      p.AddKeyPairToProfile(c, t);
    }
    for (char16_t x = 32; x <= 126; ++x)
      for (char16_t y = 32; y <= 126; ++y) saved.emplace_back(p.PairCount(x, y), p.PairTime(x, y));
    p.SaveProfile();
  }
  TProfiler back(dir.path());
  size_t nonZero = 0, i = 0;
  for (char16_t x = 32; x <= 126; ++x)
    for (char16_t y = 32; y <= 126; ++y, ++i) {
      EXPECT_EQ(back.PairCount(x, y), saved[i].first);
      EXPECT_EQ(back.PairTime(x, y), saved[i].second);
      if (saved[i].first != 0) ++nonZero;
    }
  EXPECT_EQ(back.PairCount(u't', u'h'), 5);  // 3 before, "the" twice now
  EXPECT_EQ(back.PairTime(u't', u'h'), 450 + 2 * 97);
  // The profiler's entries, and the one it never writes left as it was.
  const TIniFile ini(dir.file("vornProfiler.ini"));
  // COUNT keeps one extra entry, zz, which names no pair; TIME holds exactly the non-zero pairs.
  EXPECT_EQ(ini.Keys("COUNT").size(), nonZero + 1);
  EXPECT_EQ(ini.Keys("TIME").size(), nonZero);
  EXPECT_EQ(ini.ReadString("COUNT", "zz", ""), "keep me");
  EXPECT_EQ(ini.ReadString("Notes", "kept", ""), "as it is");
}

// With nothing added, the saved file is byte for byte the fixture; with no file at all, saving
// still creates one.
TEST(ProfilerFile, SavingWithoutNewPairsRewritesTheFileUnchanged) {
  TTempDir dir;
  const std::string text = Fixture("vornProfiler.ini");
  dir.write("vornProfiler.ini", text);
  TProfiler(dir.path()).SaveProfile();
  EXPECT_EQ(dir.read("vornProfiler.ini"), text);
  TTempDir empty;
  TProfiler(empty.path()).SaveProfile();
  EXPECT_TRUE(FileExists(empty.file("vornProfiler.ini")));
}

// Each bad value throws EDataErr naming its section, key and value, and the file is not rewritten.
// 99999999999 is beyond int32_t. The last case, eight characters plus two NUL bytes, only has to
// throw, since an empty message is found in any text.
TEST(ProfilerFile, CorruptFileIsAClearErrorAndStaysAsItWas) {
  const std::pair<std::string, std::string> cases[] = {
      {"[COUNT]\n6162=many\n", "[COUNT] 6162=many is not a whole number"},
      {"[COUNT]\n6162=99999999999\n", "[COUNT] 6162=99999999999 is not a whole number"},
      {"[COUNT]\n6162=1.5\n", "is not a whole number"},
      {"[TIME]\n2C61=12ms\n", "[TIME] 2C61=12ms is not a number"},
      {"[TIME]\n2C61=nan\n", "[TIME] 2C61=nan is not a number"},
      {std::string("[COUNT]\n\0\0", 10), ""},
  };
  for (const auto& [text, message] : cases) {
    TTempDir dir;
    dir.write("vornProfiler.ini", text);
    try {
      TProfiler p(dir.path());
      ADD_FAILURE() << text;
    } catch (const EDataErr& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
    EXPECT_EQ(dir.read("vornProfiler.ini"), text);
  }
}

// Keys that do not name two printable characters are skipped before their values are read, so
// 617F=x throws nothing. An empty value leaves the pair at 0.
TEST(ProfilerFile, EntriesOfOtherKeysAndEmptyValuesAreLeftAlone) {
  TTempDir dir;
  dir.write("vornProfiler.ini", "[COUNT]\n1F61=7\n617F=x\n6162=\n[TIME]\nabcd=y\n");
  TProfiler p(dir.path());
  EXPECT_EQ(p.PairCount(u'a', u'b'), 0);
}

TEST(ProfilerFile, SecondLoadIsAnAssertion) {
  TTempDir dir;
  TProfiler p(dir.path());
  // The constructor has already loaded the profile.
  EXPECT_THROW(p.LoadProfile(), EAssertion);
}
