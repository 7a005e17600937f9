/*
 * Keeps, for each ordered pair of printable keys, a count and a summed interval in memory, fed by
 * KeyQueued through AddKeyPairToProfile. Loads and saves them as the [COUNT] and [TIME] sections
 * of an ini file, keyed by the two character codes in hex. The constructor loads once; SaveProfile
 * writes the pairs only when fDirty says some were added.
 */
#include "profiler/profiler.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/Errors.h"
#include "common/FloatText.h"
#include "common/IniFile.h"

namespace vorn {

namespace {

const char* const Unit = "profiler";
constexpr uint32_t PairGapMs = 1000;  // a longer pause ends a run of pairs

bool IsProfiled(char16_t c) { return c >= TProfiler::FirstKey && c <= TProfiler::LastKey; }

// "%.2X%.2X" of the two character codes, previous key first: a b -> 6162.
std::string PairKey(int from, int to) {
  // The buffer holds four hex digits and a NUL; every profiled code is at most 0x7E, so it takes
  // two digits.
  char buf[5];
  std::snprintf(buf, sizeof buf, "%.2X%.2X", from, to);
  return buf;
}

// The table positions a key name stands for; false for names the
// profiler never writes (they are left alone).
bool PairOfKey(const std::string& key, int& from, int& to) {
  if (key.size() != 4) return false;
  unsigned a = 0, b = 0;
  auto ra = std::from_chars(key.data(), key.data() + 2, a, 16);
  auto rb = std::from_chars(key.data() + 2, key.data() + 4, b, 16);
  // Both halves must parse completely, so "2G41" is rejected. A key such as "7F20" parses but is
  // rejected below, since 0x7F is past LastKey.
  if (ra.ptr != key.data() + 2 || rb.ptr != key.data() + 4) return false;
  if (!IsProfiled(static_cast<char16_t>(a)) || !IsProfiled(static_cast<char16_t>(b))) return false;
  from = static_cast<int>(a) - TProfiler::FirstKey;
  to = static_cast<int>(b) - TProfiler::FirstKey;
  return true;
}

template <class T>
bool ParseNumber(const std::string& text, T& value) {
  // The whole text must be consumed, and an out-of-range value fails. For double, from_chars also
  // accepts "inf" and "nan", which is why LoadProfile checks isfinite as well.
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

TProfiler::TProfiler(const std::string& configDir) : fPath(configDir + FileName) { LoadProfile(); }


void TProfiler::AddKeyPairToProfile(char16_t thisKey, uint32_t thisKeyTime) {
  // For example, a last time of 0xFFFFFF00 and a time of 0x64 give 356 ms, so the pair is counted.
  const uint32_t elapsed = thisKeyTime - fLastKeyTime;  // unsigned: right across a wrap
  if (elapsed < PairGapMs && IsProfiled(thisKey) && IsProfiled(fLastKey)) {
    fDirty = true;
    int32_t& count = fProfilePairsCount[fLastKey - FirstKey][thisKey - FirstKey];
    // The count stops at INT32_MAX while the time keeps adding up.
    if (count != INT32_MAX) ++count;
    fProfilePairsTime[fLastKey - FirstKey][thisKey - FirstKey] += elapsed;
  }
  // These are updated for every key, so a non-printable key between two printable ones breaks
  // their pair.
  fLastKey = thisKey;
  fLastKeyTime = thisKeyTime;
}

void TProfiler::KeyQueued(const TKeyPress& key, uint32_t tickMs) {
  // A secret key's character is read by no one.
  if (key.down) AddKeyPairToProfile(key.secret ? 0 : key.ch, tickMs);
}

void TProfiler::LoadProfile() {
  VORN_ASSERT(!finiRead, Unit);
  const TIniFile ini(fPath);
  int from = 0, to = 0;
  for (const std::string& key : ini.Keys("COUNT")) {
    if (!PairOfKey(key, from, to)) continue;
    const std::string text = ini.ReadString("COUNT", key, "");
    int32_t count = 0;
    // An empty value loads as 0. A bad value throws partway through, after earlier entries are
    // already set.
    if (!text.empty() && !ParseNumber(text, count))
      throw EDataErr("Error in data - " + fPath + ": [COUNT] " + key + "=" + text +
                     " is not a whole number");
    fProfilePairsCount[from][to] = count;
  }
  for (const std::string& key : ini.Keys("TIME")) {
    if (!PairOfKey(key, from, to)) continue;
    const std::string text = ini.ReadString("TIME", key, "");
    double time = 0;
    if (!text.empty() && (!ParseNumber(text, time) || !std::isfinite(time)))
      throw EDataErr("Error in data - " + fPath + ": [TIME] " + key + "=" + text +
                     " is not a number");
    fProfilePairsTime[from][to] = time;
  }
  fDirty = false;
  finiRead = true;
}

void TProfiler::SaveProfile() {
  TIniFile ini(fPath);
  if (fDirty) {
    for (int a = 0; a < KeyCount; ++a)
      for (int b = 0; b < KeyCount; ++b) {
        const std::string key = PairKey(a + FirstKey, b + FirstKey);
        // Zero entries are not written.
        if (fProfilePairsCount[a][b] != 0) ini.WriteInteger("COUNT", key, fProfilePairsCount[a][b]);
        if (fProfilePairsTime[a][b] != 0)
          ini.WriteString("TIME", key, FormatExact(fProfilePairsTime[a][b]));
      }
  }
  ini.UpdateFile();
  fDirty = false;  // only once the disk holds the pairs
}

}  // namespace vorn
