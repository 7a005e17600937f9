/*
 * Drives the headless engine with key events and reads its debug log to tell which chord string
 * produced the output. Each Type or ExpansionText call starts with Fresh, so no state from an
 * earlier run carries over. Type presses each group's keys down and then up, with Space around
 * them where marked. It then reads the log in order: a processPosChord line names a string being
 * evaluated, a getPrevChord line names a string the engine fell back to, and the first SendString
 * line ends the search.
 */
#include "ChordTypist.h"

#include <algorithm>

#include "common/DebugLog.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

// The quoted text after a log line's opening words, or nothing.
bool QuotedAfter(const std::string& line, const std::string& opening, std::string& out) {
  // A prefix test: rfind from position 0 matches only at the start.
  if (line.rfind(opening, 0) != 0) return false;
  const size_t start = opening.size();
  const size_t end = line.find('"', start);
  if (end == std::string::npos) return false;
  out = line.substr(start, end - start);
  return true;
}

}  // namespace

const char* const kChordTypingOptions =
    "[Chords]\nUseChords=True\nAllowedMischords=0\nShowChordHints=False\n"
    "[Completion]\nCompletionEnabled=False\nPredictiveTextEnabled=False\nShowAdvancedCompletionHints=False\n";

TChordTypist::TChordTypist(TListsEngine& lists) : fLists(lists) {
  LogEnabled = true;
  // These are global flags, and nothing here restores them afterwards.
  LogLevels = LogBit(logcat::Decisions) | LogBit(logcat::SentText);
}

void TChordTypist::Fresh() {
  THeadlessEngine& h = fLists.host();
  h.engine.SetChordMode(true, false);  // after a fall-back to Completion Mode
  h.engine.ResetForScenario(true);
  h.engine.ForgetWordHistory();
  h.replacer.CancelCompletion();
  h.replacer.setNextUpperCase(false);
  h.replacer.setLastCharType(LC_LAST_OTHER);
  h.output.appText.clear();
  h.output.sent.clear();
  h.tmLogTimer();
  h.log.clear();
}

void TChordTypist::Key(char16_t ch, bool down) {
  fLists.host().KeyEvent(ch, down);
  // A tick after every key event lets the engine's timers advance one step per event.
  fLists.host().Tick();
}

TTypedChord TChordTypist::Type(const std::vector<TKeyGroup>& groups) {
  Fresh();
  THeadlessEngine& h = fLists.host();
  for (const TKeyGroup& g : groups) {
    if (g.space) Key(u' ', true);
    // All keys of a group go down in press order, then come up in the same order.
    for (char c : g.keys) Key(static_cast<unsigned char>(c), true);
    for (char c : g.keys) Key(static_cast<unsigned char>(c), false);
    if (g.space) Key(u' ', false);
  }
  // A Space tap makes a chord still pending produce its output.
  if (h.AppText().empty()) {
    Key(u' ', true);
    Key(u' ', false);
  }
  h.tmLogTimer();

  TTypedChord out;
  out.text = h.AppText();
  // Read after the final log timer call, once the engine has handled every key.
  out.clean = !h.engine.ChordPending();
  std::vector<std::string> evaluated;
  std::string last, prev, s;
  for (const std::string& line : h.log) {
    if (QuotedAfter(line, "processPosChord: \"", s)) {
      last = s;
      // A new evaluation drops an earlier fall-back, so prev only ever refers to the latest
      // string.
      prev.clear();
      if (std::find(evaluated.begin(), evaluated.end(), s) == evaluated.end()) evaluated.push_back(s);
    } else if (QuotedAfter(line, "getPrevChord: \"", s)) {
      prev = s;
    } else if (line.rfind("SendString: \"", 0) == 0) {  // text, not backspaces
      // The fall-back string wins. For example, evaluating "a", then "ab", then falling back to
      // "a" before SendString gives typedBy "a" and held "ab".
      out.typedBy = prev.empty() ? last : prev;
      break;
    }
  }
  // Held strings keep first-seen order without repeats. Without a SendString line typedBy stays ""
  // and every evaluated string counts as held.
  for (const std::string& e : evaluated)
    if (e != out.typedBy) out.held.push_back(e);
  return out;
}

std::string TChordTypist::ExpansionText(const std::string& expansion) {
  Fresh();
  // The expansion is sent directly, not typed, so the result is the reference text that Type's
  // output is compared against.
  fLists.engine().SendExpansion(expansion);
  return fLists.host().AppText();
}

}  // namespace vorn
