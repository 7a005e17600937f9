// The profiling report: key pairs, finger pairs, key times, summary.
#include <cstdint>

#include "common/FileUtil.h"
#include "common/FloatText.h"
#include "common/VornCommon.h"
#include "profiler/profiler.h"

namespace vorn {

namespace {

// The separator goes only between items, so an empty text gets none in front. This is why the
// report does not start with CR LF.
void AddWithSep(std::string& text, const std::string& item, const char* sep) {
  if (!text.empty()) text += sep;
  text += item;
}

// The four lines of one table; entries are joined by commas.
struct TStatLines {
  std::string fromTo, count, interval, average;

  explicit TStatLines(const char* fromToLabel)
      : fromTo(fromToLabel), count("COUNT:"), interval("INTERVAL(MS):"), average("AVE(MS):") {}

  // A count of 0 shows "-" and avoids dividing by zero. Otherwise the average is the time over the
  // count, for example 500 ms over 4 pairs gives 125.
  void Add(const std::string& label, int64_t c, double t) {
    AddWithSep(fromTo, label, ",");
    AddWithSep(count, std::to_string(c), ",");
    AddWithSep(interval, FormatG(t, 5), ",");
    AddWithSep(average, c < 1 ? std::string("-") : FormatG(t / static_cast<double>(c), 5), ",");
  }

  // The lines are written in the order FROM-TO, INTERVAL, COUNT, AVE, with the interval before the
  // count.
  void AppendTo(std::string& report) const {
    AddWithSep(report, fromTo, "\r\n");
    AddWithSep(report, interval, "\r\n");
    AddWithSep(report, count, "\r\n");
    AddWithSep(report, average, "\r\n");
  }
};

}  // namespace

// A single pass over the 95 by 95 pair table fills the key-pair lines. The same pass builds the
// finger-pair totals and the per-key totals, and each pair's count and time go to its second key,
// b.
void TProfiler::ShowStats(std::string& report) const {
  report.clear();
  int64_t totalCount = 0;
  double totalTime = 0;
  int64_t fingerCount[10][10] = {};
  double fingerTime[10][10] = {};
  int64_t keyCount[KeyCount] = {};
  double keyTime[KeyCount] = {};

  AddWithSep(report, "*** KEY PAIRS ***", "\r\n");
  TStatLines pairs("FROM-TO:");
  for (int a = 0; a < KeyCount; ++a)
    for (int b = 0; b < KeyCount; ++b) {
      const char from = static_cast<char>(a + FirstKey), to = static_cast<char>(b + FirstKey);
      const int64_t c = fProfilePairsCount[a][b];
      const double t = fProfilePairsTime[a][b];
      pairs.Add(std::string{from, '-', to}, c, t);
      totalCount += c;
      totalTime += t;
      keyCount[b] += c;
      keyTime[b] += t;
      // Only pairs in which both keys are chord keys enter the finger table.
      if (is_chord_key(from) && is_chord_key(to)) {
        fingerCount[key_finger(from)][key_finger(to)] += c;
        fingerTime[key_finger(from)][key_finger(to)] += t;
      }
    }
  pairs.AppendTo(report);

  AddWithSep(report, "*** FINGER PAIRS ***", "\r\n");
  TStatLines fingers("FROM-TO:");
  for (int f = 0; f < 10; ++f)
    for (int g = 0; g < 10; ++g)
      fingers.Add(std::to_string(f) + "-" + std::to_string(g), fingerCount[f][g], fingerTime[f][g]);
  fingers.AppendTo(report);

  AddWithSep(report, "*** KEY TIMES ***", "\r\n");
  TStatLines keys("TO:");
  for (int k = 0; k < KeyCount; ++k)
    keys.Add(std::string(1, static_cast<char>(k + FirstKey)), keyCount[k], keyTime[k]);
  keys.AppendTo(report);

  AddWithSep(report, "***SUMMARY ***", "\r\n");
  AddWithSep(
      report,
      "Num Key Presses: " + std::to_string(totalCount) + ", total Time:" + FormatG(totalTime, 5),
      "\r\n");
  // Times are in milliseconds, so the count per millisecond is scaled by 60000: 300 presses over
  // 60000 ms give 300.00. When the total time is zero, the line is left out.
  if (totalTime > 0)
    AddWithSep(report,
               "CPM: " + FormatF(static_cast<double>(totalCount) / totalTime * 1000 * 60, 2),
               "\r\n");
}

std::string TProfiler::SaveStatsReport(const std::string& folder) const {
  std::string report;
  ShowStats(report);
  std::string path = folder;
  // An empty folder leaves the bare file name.
  if (!path.empty() && path.back() != '/') path += '/';
  path += ReportFileName;
  // One more CR LF is added at the end.
  WriteFileAtomic(path, report + "\r\n");  // every line ends with CR LF
  return path;
}

}  // namespace vorn
