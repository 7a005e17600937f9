/*
 * Measures how many running words a chord covers and how many strokes the text takes.
 * FewestStrokes maps each word to the fewest syllables among its chords in the loaded list and in
 * the variants file. MeasureChordCoverage looks each word up, falling back to its form with a
 * small first letter. It then adds either that syllable count, plus a Shift tap where needed, or
 * the word's letters to the stroke total. Words touching a digit are left out of every count.
 */
#include "ChordCoverage.h"

#include <algorithm>
#include <unordered_map>

#include "common/ListFiles.h"
#include "common/Utf8.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// Syllables are separated by '#', so "a#b#c" counts 3 and a chord without '#' counts 1.
size_t Syllables(const std::string& chord) { return 1 + static_cast<size_t>(std::count(chord.begin(), chord.end(), '#')); }

// Word -> the fewest strokes of its chords.
std::unordered_map<std::string, size_t> FewestStrokes(TReplacer& replacer) {
  std::unordered_map<std::string, size_t> fewest;
  auto add = [&](const std::string& chord, const std::string& word) {
    const size_t n = Syllables(chord);
    // The first chord of a word sets its count and later ones can only lower it; chords of 2 and
    // then 1 syllables leave 1.
    auto [it, fresh] = fewest.emplace(word, n);
    if (!fresh) it->second = std::min(it->second, n);
  };
  const TStringList& chords = replacer.GetChords(true);
  for (size_t i = 0; i < chords.Count(); ++i) add(chords.Names(i), chords.ValueFromIndex(i));
  TPipeHash variants;
  load_pipe_hash(replacer.getDataDir() + "Chords2spl-variants.lst", variants);
  for (const auto& [chord, word] : variants) add(chord, word);
  return fewest;
}

}  // namespace

TChordCoverage MeasureChordCoverage(TReplacer& replacer, const std::vector<TTextWord>& words) {
  const auto fewest = FewestStrokes(replacer);
  TChordCoverage c;
  for (const TTextWord& w : words) {
    // Such a word counts in neither words nor letters.
    if (w.touchesDigit) continue;
    const size_t letters = Utf8Length(w.word);
    ++c.words;
    c.letters += letters;
    const std::string rest = Utf8Substr(w.word, 1);
    const std::string uncapped = Utf8ToLower(Utf8Substr(w.word, 0, 1)) + rest;
    size_t capitalTap = 0;  // a Shift tap before the chord capitalises its word
    auto it = fewest.find(w.word);
    // The fallback is tried only on an exact miss and only when lowering the first letter changes
    // the word.
    if (it == fewest.end() && uncapped != w.word) {
      it = fewest.find(uncapped);
      // Mid-sentence only a word with its first letter alone in capitals.
      if (!w.sentenceStart) capitalTap = Utf8ToLower(rest) == rest ? 1 : 0;
      if (!w.sentenceStart && !capitalTap) it = fewest.end();
    }
    if (it == fewest.end()) {
      // A word without a chord costs one stroke per letter.
      c.strokes += letters;
      continue;
    }
    ++c.chorded;
    // For example, "Paris" mid-sentence with a one-syllable chord for "paris" takes 2 strokes and
    // is not counted in oneStroke.
    const size_t strokes = it->second + capitalTap;
    if (strokes == 1) ++c.oneStroke;
    c.strokes += strokes;
  }
  return c;
}

}  // namespace vorn
