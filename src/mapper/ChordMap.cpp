/*
 * Reads the mapper's chord list and splits chord syllables into their two hand halves.
 * LoadChordMap reads the file twice. load_pipe_file gives the set of keys, and a raw pass over the
 * lines puts those keys back in file order. Every chord's syllables are then checked, so a bad one
 * fails at load time rather than in the test cycle. SplitMapSyllable is also used by the cycle,
 * which splits the same syllables again.
 */
#include "mapper/ChordMap.h"

#include <algorithm>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/ListFiles.h"
#include "common/StringList.h"
#include "common/Utf8.h"
#include "common/VornCommon.h"

namespace vorn {

namespace {

// Every byte at or below a blank is stripped, so tabs and line ends go too; an all-blank string
// gives an empty one.
std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

void CheckChord(const std::string& path, const std::string& chord) {
  std::string rest = chord, syllable;
  do {
    // The first argument is a copy because rest is also written as the third argument of the same
    // call.
    split_syllable(std::string(rest), syllable, rest);
    TSyllableHalves halves;
    if (!SplitMapSyllable(syllable, halves))
      throw EDataErr("Error in data - " + path + ": the chord \"" + chord +
                     "\" has a syllable without '+'");
    if (halves.left.size() > 5 || halves.right.size() > 5)
      throw EDataErr("Error in data - " + path + ": the chord \"" + chord +
                     "\" has more than five keys in one hand");
  } while (!rest.empty());
}

}  // namespace

bool SplitMapSyllable(std::string syllable, TSyllableHalves& halves) {
  halves.withSpace = syllable.find('*', 1) != std::string::npos;
  syllable.erase(std::remove(syllable.begin(), syllable.end(), '*'), syllable.end());
  const size_t plus = syllable.find('+');
  if (plus == std::string::npos) return false;
  halves.left = syllable.substr(0, plus);
  halves.right = TrimBlanks(syllable.substr(plus + 1));
  return true;
}

TChordMap LoadChordMap(const std::string& path) {
  TPipeHash map;
  load_pipe_file(path, map, false);

  // The hash forgets the order; the lines, split as the reader split them,
  // give it back. Each key leaves the hash at its first line.
  std::string text = ReadFileBytes(path);
  // Without this, a UTF-8 byte-order mark would stay on the first key, and that key would then
  // match nothing in the hash.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  TChordMap keys;
  keys.reserve(map.size());
  for (const std::string& line : SplitLines(text)) {
    // Any line holding "//" is skipped whole, even when a key stands before the marker.
    if (line.find("//") != std::string::npos) continue;
    const size_t bar = line.find('|');
    if (bar == std::string::npos || bar == 0) continue;
    std::string key = Utf8ToLower(line.substr(0, bar));
    // erase succeeds only the first time a key is met, so a repeated key keeps the place of its
    // first line.
    if (map.erase(key)) keys.push_back(std::move(key));
  }
  // If any key is left over, this pass and the reader split some line differently.
  VORN_ASSERT(map.empty(), "Mapper");

  for (const std::string& key : keys) CheckChord(path, key);
  return keys;
}

}  // namespace vorn
