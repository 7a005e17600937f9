#include "SoakTypist.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/ChordNotation.h"
#include "common/ListFiles.h"

namespace vorn::e2e {

namespace {

bool SmallLetters(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool ChordKeysOnly(const std::string& chord) {
  return std::all_of(chord.begin(), chord.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || c == '+' || c == '#' || c == ',' || c == '.' || c == '/' || c == ';';
  });
}

// The keysym name the driver presses for a chord key.
std::string KeyName(char c) {
  switch (c) {
    case ',': return "comma";
    case '.': return "period";
    case '/': return "slash";
    case ';': return "semicolon";
    default: return std::string(1, c);
  }
}

TStringList CleanList(const std::string& path) {
  TStringList list;
  list.LoadFromFile(path);
  clean_list(list);
  return list;
}

}  // namespace

std::vector<TSoakChord> SoakChords(const std::string& chordsFile, const std::string& prefixesFile) {
  const TStringList chords = CleanList(chordsFile), prefixes = CleanList(prefixesFile);
  std::set<std::string> held;  // chords that wait for more: prefixes, and the first syllables of longer chords
  for (size_t i = 0; i < prefixes.Count(); ++i) held.insert(prefixes.Names(i));
  for (size_t i = 0; i < chords.Count(); ++i) {
    const std::string name = chords.Names(i);
    for (size_t hash = name.find('#'); hash != std::string::npos; hash = name.find('#', hash + 1))
      held.insert(name.substr(0, hash));
  }
  std::vector<TSoakChord> out;
  std::set<std::string> words;
  for (size_t i = 0; i < chords.Count(); ++i) {
    const std::string name = chords.Names(i), word = chords.ValueFromIndex(i);
    if (!SmallLetters(word) || word.size() < 2 || !ChordKeysOnly(name) || held.contains(name)) continue;
    if (!words.insert(word).second) continue;
    TSoakChord chord{{}, word};
    std::string syllable;
    bool endsOnRelease = false;
    for (char c : name + "#") {
      if (c == '#') {
        // Only a syllable with a right-hand consonant is taken when its keys
        // come up; any other waits for the next key, which this typist
        // would have to know.
        if (syllable.empty() || !endsOnRelease) break;
        chord.syllables.push_back(syllable);
        syllable.clear();
        endsOnRelease = false;
      } else if (c != '+') {
        syllable += c;
        endsOnRelease = endsOnRelease || SubChordOf(static_cast<unsigned char>(c)) == PHSC_RHCONS;
      }
    }
    if (chord.syllables.size() == static_cast<size_t>(std::count(name.begin(), name.end(), '#')) + 1)
      out.push_back(std::move(chord));
  }
  return out;
}

std::vector<TSoakWord> SoakWords(const std::vector<TSoakChord>& chords, const std::string& wordListFile,
                                 const std::string& completionsFile) {
  const TStringList list = CleanList(wordListFile);
  const std::set<std::string, std::less<>> words(list.lines.begin(), list.lines.end());
  TPipeHash completions;
  load_pipe_hash(completionsFile, completions);
  // The only word of the list that begins with prefix and is longer; empty when none or several.
  auto onlyCompletion = [&](const std::string& prefix) {
    auto it = words.upper_bound(prefix);
    if (it == words.end() || !it->starts_with(prefix)) return std::string();
    const std::string only = *it;
    return ++it != words.end() && it->starts_with(prefix) ? std::string() : only;
  };
  std::vector<TSoakWord> out;
  for (const TSoakChord& chord : chords) {
    if (!words.contains(chord.word)) continue;
    TSoakWord word{chord.word, words.contains(static_cast<char>(chord.word[0] - 'a' + 'A') + chord.word.substr(1)), {}};
    for (size_t length = 2; length < word.word.size() && word.prefix.empty(); ++length) {
      const std::string prefix = word.word.substr(0, length);
      if (words.contains(prefix) || onlyCompletion(prefix) != word.word) continue;
      const auto listed = completions.find(prefix);
      if (listed == completions.end() || listed->second == word.word) word.prefix = prefix;
    }
    out.push_back(std::move(word));
  }
  return out;
}

TSoakTypist::TSoakTypist(unsigned seed, std::vector<TSoakChord> chords, std::vector<TSoakWord> words, int targets,
                         int passwordTarget)
    : fRandom(seed),
      fChords(std::move(chords)),
      fWords(std::move(words)),
      fExpected(static_cast<size_t>(targets)),
      fPasswordTarget(passwordTarget) {
  for (size_t i = 0; i < fWords.size(); ++i)
    if (!fWords[i].prefix.empty()) fOfferWords.push_back(i);
}

std::string TSoakTypist::Press(const std::string& key) {
  ++fKeys;
  return " +" + key;
}

std::string TSoakTypist::RandomWord() {
  return fChords[static_cast<size_t>(Pick(0, static_cast<int>(fChords.size()) - 1))].word;
}

std::string TSoakTypist::Next() {
  std::string& text = fExpected[static_cast<size_t>(fFocus)];
  const bool wordKnown = std::exchange(fWordKnown, false);
  if (fFocus == fPasswordTarget) {
    // Vorn keeps out of a password window: a word as typed, then away again,
    // where an engine that was on comes back in Completion Mode.
    if (Chance(0.3)) {
      if (fMode == TSoakMode::Chord) fMode = TSoakMode::Completion;
      fFocus = Other(fFocus);
      return "";
    }
    const std::string word = RandomWord();
    text += word + " ";
    return TypeWord(word + " ", Chance(0.5));
  }
  // Chords go by the characters on the keys, and some chord keys take Shift
  // on other layouts: as a person would, back to us before Chord Mode.
  const bool us = fLayout == "us";
  if (fMode != TSoakMode::Chord && Chance(us ? 0.02 : 0.08)) {
    SwitchLayout();
    return "";
  }
  // Off and Chord Mode are left sooner than they are entered: most words
  // are typed in Completion Mode.
  if (Chance(fMode == TSoakMode::Off ? 0.1 : 0.02)) return ToggleOnOff();
  if (fMode != TSoakMode::Off && us && Chance(fMode == TSoakMode::Chord ? 0.12 : 0.04)) return ToggleChordMode();
  const int what = Pick(0, 99);
  if (what < 3) return CtrlShortcut();
  if (what < 5 && fExpected.size() > 1) {
    fFocus = Other(fFocus);
    return "";
  }
  if (what < 15 && fMode != TSoakMode::Chord) return BackspaceRun();
  if (fMode == TSoakMode::Chord) {
    const TSoakChord& chord = fChords[static_cast<size_t>(Pick(0, static_cast<int>(fChords.size()) - 1))];
    text += chord.word + " ";
    return PlayChord(chord);
  }
  if (fMode == TSoakMode::Off) {
    std::string word = RandomWord();
    if (Chance(0.2)) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    text += word + " ";
    return TypeWord(word + " ", Chance(0.5));
  }
  fWordKnown = true;  // whatever came before, Space ends the word and Vorn knows where it is again
  if (wordKnown && !fOfferWords.empty() && Chance(0.5))
    return TakeOrTurnDownOffer(fWords[fOfferWords[static_cast<size_t>(Pick(0, static_cast<int>(fOfferWords.size()) - 1))]], text);
  const TSoakWord& word = fWords[static_cast<size_t>(Pick(0, static_cast<int>(fWords.size()) - 1))];
  // Typed out, a word of the list gets no offer, capitalised too when the list has that form.
  std::string typed = word.word;
  if (word.capitalised && Chance(0.2)) typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
  text += typed + " ";
  return TypeWord(typed + " ", RolloverInCompletionMode());
}

bool TSoakTypist::RolloverInCompletionMode() {
  const bool rollover = Chance(0.5);
  if (rollover) ++fCounts.rolloverWords;
  return rollover;
}

std::string TSoakTypist::TakeOrTurnDownOffer(const TSoakWord& word, std::string& text) {
  const int how = Pick(0, 3);
  if (how < 2) ++fCounts.offersTaken;
  else ++fCounts.offersTurnedDown;
  // Taken, the word comes while the typist looks: keys pass through
  // untouched in Completion Mode, so one that reached the application
  // before vorn typed the rest of the word would stand in front of it.
  if (how == 0) {
    // Space at once, as one who knows what comes.
    text += word.word + " ";
    return TypeWord(word.prefix + " ", RolloverInCompletionMode()) + Wait(300, 450);
  }
  // Otherwise one who reads the offer first.
  std::string s = TypeWord(word.prefix, RolloverInCompletionMode()) + Wait(250, 450);
  if (how == 1) {
    text += word.word + " ";
    return s + Tap("space") + Wait(300, 450);
  }
  // Tab or Escape turns it down; the word stays as typed, and what follows
  // (the rest of the word, or nothing) is typed as it comes.
  s += Tap(how == 2 ? "Tab" : "Escape") + Wait(50, 200);
  const std::string rest = Chance(0.5) ? word.word.substr(word.prefix.size()) : std::string();
  text += word.prefix + rest + " ";
  return s + TypeWord(rest + " ", RolloverInCompletionMode());
}

void TSoakTypist::SwitchLayout() {
  // German swaps y and z; French moves a, q, w, z and m.
  static const char* const kOthers[] = {"de", "fr"};
  fLayout = fLayout == "us" ? kOthers[Pick(0, 1)] : "us";
  ++fCounts.layoutSwitches;
}

std::string TSoakTypist::TypeWord(const std::string& word, bool rollover) {
  std::string s;
  std::string previous;  // a key still held by rollover
  for (char c : word) {
    const bool upper = c >= 'A' && c <= 'Z';
    const std::string key = c == ' ' ? "space" : std::string(1, upper ? static_cast<char>(c - 'A' + 'a') : c);
    if (upper) s += Press("Shift_L") + Wait(10, 60);
    if (key == previous) {  // the same key again: it must come up first
      s += Release(previous) + Wait(5, 30);
      previous.clear();
    }
    s += Press(key) + Wait(10, 70);
    if (!previous.empty()) s += Release(previous) + Wait(0, 30);
    previous.clear();
    if (rollover && !upper && Chance(0.5)) {
      previous = key;
    } else {
      s += Release(key) + Wait(10, 80);
    }
    if (upper) s += Release("Shift_L") + Wait(10, 50);
  }
  if (!previous.empty()) s += Release(previous);
  return s + Wait(30, 250);
}

std::string TSoakTypist::PlayChord(const TSoakChord& chord) {
  std::string s;
  for (const std::string& syllable : chord.syllables) {
    // Pressed part by part (left consonants, left vowels, right vowels, right
    // consonants; any order within a part): a right-hand key landing first
    // after a syllable that ended on a left-hand key ends the chord there, by
    // design. Let go in any order.
    std::string down = syllable, up = syllable;
    std::shuffle(down.begin(), down.end(), fRandom);
    std::stable_sort(down.begin(), down.end(), [](char a, char b) {
      return SubChordOf(static_cast<unsigned char>(a)) < SubChordOf(static_cast<unsigned char>(b));
    });
    std::shuffle(up.begin(), up.end(), fRandom);
    for (char c : down) s += Press(KeyName(c)) + Wait(0, 25);
    s += Wait(30, 120);
    for (char c : up) s += Release(KeyName(c)) + Wait(0, 25);
    s += Wait(30, 150);
  }
  return s + Wait(60, 250);
}

std::string TSoakTypist::BackspaceRun() {
  const int n = Pick(1, 5);
  std::string s;
  for (int i = 0; i < n; ++i) s += Tap(std::string(1, static_cast<char>('a' + Pick(0, 25)))) + Wait(20, 90);
  s += Wait(50, 200);
  for (int i = 0; i < n; ++i) s += Tap("BackSpace") + Wait(20, 90);
  return s + Wait(50, 200);
}

std::string TSoakTypist::CtrlShortcut() {
  static const char* const kKeys[] = {"b", "e", "k", "f"};
  const std::string key = kKeys[Pick(0, 3)];
  if (Chance(0.5)) return Press("Control_L") + Wait(20, 80) + Tap(key) + Wait(20, 80) + Release("Control_L") + Wait(50, 200);
  // With Shift too, either pressed first, and let go before Ctrl, as a hand leaves Ctrl+Shift+key.
  const bool shiftFirst = Chance(0.5);
  return Press(shiftFirst ? "Shift_L" : "Control_L") + Wait(10, 50) + Press(shiftFirst ? "Control_L" : "Shift_L") +
         Wait(20, 80) + Tap(key) + Wait(20, 80) + Release("Shift_L") + Wait(10, 50) + Release("Control_L") + Wait(50, 200);
}

std::string TSoakTypist::ToggleChordMode() {
  fMode = fMode == TSoakMode::Chord ? TSoakMode::Completion : TSoakMode::Chord;
  // Shift with Space, in either order; the typist then looks for the mode's hint.
  if (Chance(0.5)) return Press("Shift_L") + Wait(20, 80) + Tap("space") + Wait(20, 80) + Release("Shift_L") + Wait(300, 400);
  return Press("space") + Wait(20, 80) + Tap("Shift_L") + Wait(20, 80) + Release("space") + Wait(300, 400);
}

std::string TSoakTypist::ToggleOnOff() {
  // Back on, the engine starts in Completion Mode.
  fMode = fMode == TSoakMode::Off ? TSoakMode::Completion : TSoakMode::Off;
  if (Chance(0.5)) return Press("Tab") + Wait(20, 80) + Tap("space") + Wait(20, 80) + Release("Tab") + Wait(300, 400);
  return Press("space") + Wait(20, 80) + Tap("Tab") + Wait(20, 80) + Release("space") + Wait(300, 400);
}

}  // namespace vorn::e2e
