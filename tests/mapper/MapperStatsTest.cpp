#include <gtest/gtest.h>

#include <cstdio>

#include "session/TempDir.h"
#include "mapper/Mapper.h"

using namespace vorn;

namespace {

struct TPass {
  int R[5], D[5], X[5];
  int rightOnly, leftOnly;
};

// The report of one pass, built from its counts.
std::string PassText(const char* title, const TPass& p) {
  std::string text = std::string("\n\rTotals ") + title;
  char line[200];
  int r = 0, d = 0, x = 0;
  for (int n = 1; n <= 4; ++n) {
    std::snprintf(
        line, sizeof line,
        "Recognisable %d-key Chords:%d, Detected %d-key Chords:%d, Dead %d-key Chords:%d\r\n", n,
        p.R[n], n, p.D[n], n, p.X[n]);
    text += line;
    r += p.R[n];
    d += p.D[n];
    x += p.X[n];
  }
  std::snprintf(line, sizeof line, "Recognisable 2-key (right only:%d,left only:%d)\r\n",
                p.rightOnly, p.leftOnly);
  text += line;
  std::snprintf(line, sizeof line,
                "Total Recognisable Chords:%d, Detected Chords:%d, Dead Chords:%d\r\n", r, d, x);
  return text + line;
}

// Counted by hand from the typability rules: 396 typable pairs (70 of them
// left-hand only, 86 right-hand only), 2,547 typable triples, 10,257
// typable quads; every one of the 31 keys alone.
constexpr int Pairs = 396, LeftPairs = 70, RightPairs = 86, Triples = 2547, Quads = 10257;

}  // namespace

TEST(MapperStats, EmptyFileGivesTheSameCountsEveryRun) {
  const TPass noSpace{{0, 0, Pairs, 0, Quads}, {}, {}, RightPairs, LeftPairs};
  const TPass withSpace{{0, 31, 0, Triples, 0}, {}, {}, 0, 0};
  const std::string expected =
      PassText("(No Spaces):", noSpace) + PassText("(With Spaces):", withSpace);
  for (int run = 0; run < 2; ++run) {
    TTempDir dir;
    TMapper m(dir.path());
    std::string report = "old text";
    m.ShowStats(report);
    EXPECT_EQ(report, expected);
  }
}

TEST(MapperStats, TypedAndDeadChordsAreCounted) {
  TTempDir dir;
  TMapper m(dir.path());
  m.MarkTyped(false, "a");
  m.MarkTyped(false, "ak");
  m.MarkTyped(true, "ak");
  m.MarkTyped(true, "adk");
  m.MarkTyped(false, "adks");
  m.AddGap(false, "ads");  // dead in both passes
  m.AddGap(true, "adk");   // dead with space only: no longer detected there
  m.AddGap(true, "adjk");
  m.MarkTyped(false, "fr");  // no typable pair: not counted
  std::string report;
  m.ShowStats(report);
  const TPass noSpace{
      {0, 0, Pairs, 0, Quads}, {0, 1, 1, 0, 1}, {0, 0, 0, 1, 0}, RightPairs, LeftPairs};
  const TPass withSpace{{0, 31, 0, Triples - 2, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 2, 1}, 0, 0};
  EXPECT_EQ(report, PassText("(No Spaces):", noSpace) + PassText("(With Spaces):", withSpace));
}
