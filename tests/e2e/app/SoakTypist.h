// A person typing for a long time, as steps for the key driver: words in
// Completion Mode, chords of the shipped lists pressed together and let go
// in any order, the engine switched off and on, Backspace runs, Ctrl
// shortcuts, focus moves between targets, now and then to a password prompt
// (where Vorn keeps out). It keeps the text each target
// should end up with.
#pragma once
#include <random>
#include <string>
#include <vector>

namespace vorn::e2e {

// A chord as the hands play it: the keys of each syllable, and its word.
struct TSoakChord {
  std::vector<std::string> syllables;
  std::string word;
};

// The chords of a chord list a typist can use without knowing more than the
// list: single words of small letters, no Space or Shift, every syllable
// taken when its keys come up, and no chord that the prefix list or a
// longer chord could hold back.
std::vector<TSoakChord> SoakChords(const std::string& chordsFile, const std::string& prefixesFile);

enum class TSoakMode { Completion, Chord, Off };

class TSoakTypist {
public:
  // The target passwordTarget (-1: none) has a password prompt's title.
  TSoakTypist(unsigned seed, std::vector<TSoakChord> chords, int targets, int passwordTarget);

  // The next thing the typist does: a script for TKeyDriver::Play. A focus
  // move is not typed: FocusTarget() changes and the caller moves the focus.
  std::string Next();
  int FocusTarget() const { return fFocus; }
  const std::string& Expected(int target) const { return fExpected[static_cast<size_t>(target)]; }
  void SetExpected(int target, const std::string& text) { fExpected[static_cast<size_t>(target)] = text; }
  TSoakMode Mode() const { return fMode; }
  long Keys() const { return fKeys; }  // key presses so far

private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(fRandom); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(fRandom); }
  std::string Wait(int lo, int hi) { return " wait:" + std::to_string(Pick(lo, hi)); }
  std::string Press(const std::string& key);
  std::string Release(const std::string& key) { return " -" + key; }
  std::string Tap(const std::string& key) { return Press(key) + Wait(5, 40) + Release(key); }

  std::string TypeWord(const std::string& word, bool rollover);
  std::string PlayChord(const TSoakChord& chord);
  std::string BackspaceRun();
  std::string CtrlShortcut();
  std::string ToggleChordMode();
  std::string ToggleOnOff();
  std::string RandomWord();

  std::mt19937 fRandom;
  std::vector<TSoakChord> fChords;
  std::vector<std::string> fExpected;
  int fPasswordTarget;
  int fFocus = 0;
  TSoakMode fMode = TSoakMode::Completion;
  long fKeys = 0;
};

}  // namespace vorn::e2e
