// The typing profiler: how often each ordered pair of successive printable
// keys occurs and how many milliseconds lie between the two, summed over
// runs in vornProfiler.ini.
#pragma once
#include <cstdint>
#include <string>

#include "common/VornCommon.h"
#include "keys/VornGetKeys.h"

namespace vorn {

class TProfiler {
public:
  static constexpr const char* FileName = "vornProfiler.ini";
  static constexpr const char* ReportFileName = "VornProfilingFull.txt";
  static constexpr char16_t FirstKey = 32, LastKey = 126;  // printable ASCII, space included
  static constexpr int KeyCount = LastKey - FirstKey + 1;

  // Reads configDir + vornProfiler.ini. EDataErr naming the entry when a
  // count or time is not a number; nothing is written then.
  explicit TProfiler(const std::string& configDir = get_config_dir());
  TProfiler(const TProfiler&) = delete;
  TProfiler& operator=(const TProfiler&) = delete;

  // Counts the pair (previous key, thisKey) when both are printable and
  // less than a second apart; the tick count may wrap.
  void AddKeyPairToProfile(char16_t thisKey, uint32_t thisKeyTime);
  // Called after every key event the key pipe queued: a key-down is counted
  // once, at tickMs. Fixed work: no allocation, no file access.
  void KeyQueued(const TKeyPress& key, uint32_t tickMs);

  void LoadProfile();  // once, by the constructor; EAssertion on a second call
  // Rewrites the file, with the pairs when any were added; what is not saved
  // is lost with the profiler: its owner saves.
  void SaveProfile();

  // Key pairs, finger pairs, key times and a summary: 17 lines, 18 with
  // the characters-per-minute line, joined by CR LF.
  void ShowStats(std::string& report) const;
  // Writes the report to folder + VornProfilingFull.txt and returns that path.
  std::string SaveStatsReport(const std::string& folder) const;

  int32_t PairCount(char16_t from, char16_t to) const {
    return fProfilePairsCount[from - FirstKey][to - FirstKey];
  }
  double PairTime(char16_t from, char16_t to) const {
    return fProfilePairsTime[from - FirstKey][to - FirstKey];
  }
  bool Dirty() const { return fDirty; }
  const std::string& FilePath() const { return fPath; }

private:
  std::string fPath;
  uint32_t fLastKeyTime = 0;
  char16_t fLastKey = 0;
  int32_t fProfilePairsCount[KeyCount][KeyCount] = {};  // [previous key][this key]
  double fProfilePairsTime[KeyCount][KeyCount] = {};
  bool fDirty = false;
  bool finiRead = false;
};

}  // namespace vorn
