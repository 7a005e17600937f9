#include "IdealTypist.h"

#include <stdexcept>

#include "common/Utf8.h"
#include "textmodel/WordContext.h"
#include "keys/VirtualKeys.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Characters that go on with the word in Completion Mode; any other ends it.
bool GoesOnWithWord(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '\'' || c == '-'; }
bool StartsWith(const std::string& s, const std::string& start) { return s.compare(0, start.size(), start) == 0; }

// Marks after which the engine takes back the blank before them.
bool TakesBackBlank(char c) {
  return c == ',' || c == ';' || c == '/' || c == '.' || c == '!' || c == '?';
}

// The application's text would then read as the text wants (an accepted
// word's blank may be taken back by the mark that follows, or be the last).
bool Fits(const std::string& text, const std::string& would) {
  if (StartsWith(text, would)) return true;
  if (would.empty() || would.back() != ' ') return false;
  const size_t end = would.size() - 1;  // the text may also end with the word
  return StartsWith(text, would.substr(0, end)) && (end == text.size() || TakesBackBlank(text[end]));
}

}  // namespace

const char* const kCompletionTypingOptions =
    "[Chords]\nUseChords=True\nShowChordHints=False\n[Advanced]\nFixCase=True\n"
    "[Completion]\nCompletionEnabled=True\nPredictiveTextEnabled=True\nShowAdvancedCompletionHints=False\n";

TIdealTypist::TIdealTypist(TListsEngine& engine, TListsReplacer& planner) : fEngine(engine), fPlanner(planner) {}

const std::optional<TOptimalKeys>& TIdealTypist::KeysFor(const std::string& form) {
  // The planner is asked in the context the engine is in.
  const TVornEngine& e = fEngine.engine();
  const TWordContext context = WordContextOf(e.PreviousWords()[0], e.PreviousWords()[1]);
  const std::string key = context.before + " " + context.last + "|" + form;
  auto it = fKnown.find(key);
  if (it == fKnown.end()) {
    fPlanner.replacer().setWordContext(context);
    it = fKnown.emplace(key, FindOptimalKeys(fPlanner.replacer(), form, Utf8Length(form) - 1)).first;
  }
  return it->second;
}

// The first thing offered for a word: the prediction before it, else the
// first completion while its letters are typed.
void TIdealTypist::NoteFirstOffer(TWordPlan& plan, const TTextWord& word, bool beforeWord) {
  if (plan.offerSeen) return;
  const TReplacer& r = fEngine.replacer();
  const std::string offer =
      beforeWord ? (fEngine.engine().CurrentWord().empty() ? r.seqStr() : std::string()) : r.replace();
  if (offer.empty()) return;
  plan.offerSeen = true;
  ++fCount.offeredWords;
  if (Utf8SameText(offer, word.word)) ++fCount.firstOfferRight;
}

TIdealTypist::TWordPlan TIdealTypist::PlanWord(const TTextWord& word) {
  TWordPlan plan{word.word, KeysFor(word.word)};
  const TVornEngine& e = fEngine.engine();
  // The engine gives a capital to a word's first letter only (not after "D-").
  const bool getsCapital = e.SentenceStartGetsCapital() && e.CurrentWord().empty();
  if (!(getsCapital && word.word[0] >= 'A' && word.word[0] <= 'Z')) return plan;
  // The engine gives this word its capital: the lower-case word's offers serve too.
  std::string lower = word.word;
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  const std::optional<TOptimalKeys>& keys = KeysFor(lower);
  if (keys && (!plan.keys || keys->Cost() <= plan.keys->Cost())) plan = {lower, keys};
  return plan;
}

void TIdealTypist::Key(char16_t ch, uint16_t vk) {
  THeadlessEngine& h = fEngine.host();
  h.KeyEvent(ch, true, vk);
  h.Tick();
  h.KeyEvent(ch, false, vk);
  h.Tick();
  ++fCount.keystrokes;
}

void TIdealTypist::TypeChar(std::string_view text, size_t pos) {
  fEngine.host().TypeKeys(Utf8Substr(text.substr(pos), 0, 1));
  ++fCount.keystrokes;
}

// Space right after a word takes the predicted word.
bool TIdealTypist::AcceptPrediction(const std::string& text) {
  const TVornEngine& e = fEngine.engine();
  const std::string& seq = fEngine.replacer().seqStr();
  if (seq.empty() || !e.CurrentWord().empty()) return false;
  if (!Fits(text, fEngine.host().AppText() + seq + " ")) return false;
  Key(u' ', vk::Space);
  return true;
}

// The word's end (Space, or the mark that follows it) takes the offered word.
bool TIdealTypist::AcceptCompletion(const std::string& text) {
  const TVornEngine& e = fEngine.engine();
  const std::string offer = fEngine.replacer().replace();
  const std::string& app = fEngine.host().AppText();
  const std::string& word = e.CurrentWord();
  if (offer.empty() || word.empty() || word.size() > app.size()) return false;
  const size_t end = app.size() - word.size() + offer.size();
  if (!StartsWith(text, app.substr(0, app.size() - word.size()) + offer)) return false;
  const char after = end < text.size() ? text[end] : ' ';
  if (GoesOnWithWord(after)) return false;
  if (after == ' ') Key(u' ', vk::Space);
  else TypeChar(text, end);
  return true;
}

TTypingCount TIdealTypist::Type(const std::string& text) {
  THeadlessEngine& h = fEngine.host();
  h.engine.SetChordMode(false, false);
  const std::vector<TTextWord> words = WordsOf(text);
  fCount = {Utf8Length(text), 0};
  size_t next = 0;  // the next word of the text to begin
  TWordPlan plan;
  size_t planStart = std::string::npos, planned = 0;
  bool tappedForCase = false;
  const size_t limit = 4 * text.size() + 16;
  while (!StartsWith(h.AppText(), text)) {
    if (fCount.keystrokes > limit)
      throw std::runtime_error("the typist is stuck after \"" + h.AppText().substr(h.AppText().size() > 60 ? h.AppText().size() - 60 : 0) + "\"");
    const std::string& app = h.AppText();
    if (!StartsWith(text, app)) {
      Key(8, vk::Back);
      tappedForCase = false;
      continue;
    }
    const size_t pos = app.size();
    while (next < words.size() && words[next].start < pos) ++next;
    if (next < words.size() && words[next].start == pos && planStart != pos) {
      planStart = pos;
      planned = next;
      plan = PlanWord(words[next]);
    }
    if (planStart != std::string::npos && pos >= planStart && pos < planStart + plan.form.size())
      NoteFirstOffer(plan, words[planned], pos == planStart);
    const bool capitalComes = h.engine.SentenceStartGetsCapital();
    if (pos == planStart && !tappedForCase && capitalComes && text[pos] >= 'a' && text[pos] <= 'z') {
      // A Shift tap before a word keeps the capital from it. (While the engine
      // still holds the word before, the tap goes there: the capital then
      // comes, and the Backspace that takes it back lets the next tap work.)
      Key(0, vk::LShift);
      tappedForCase = true;
      continue;
    }
    if (AcceptPrediction(text) || AcceptCompletion(text)) continue;
    const bool inWord = planStart != std::string::npos && pos > planStart && pos < planStart + plan.form.size();
    if (inWord && plan.keys && !plan.tapped && plan.keys->taps > 0 && pos == planStart + plan.keys->letters &&
        h.engine.CurrentWord() == plan.form.substr(0, plan.keys->letters)) {
      for (size_t i = 0; i < plan.keys->taps; ++i) Key(0, vk::LShift);
      plan.tapped = true;
      continue;
    }
    const char c = text[pos];
    const bool endsWord = !GoesOnWithWord(c);
    if ((endsWord && !fEngine.replacer().replace().empty()) ||
        (c == ' ' && h.engine.CurrentWord().empty() && !fEngine.replacer().seqStr().empty())) {
      Key(27, vk::Escape);  // the offer is not the word: away with it first
      continue;
    }
    // The plan's letters, but the word's own capital where the engine gives none.
    const bool byPlan = planStart != std::string::npos && pos < planStart + plan.form.size() &&
                        (pos > planStart || (pos == planStart && capitalComes));
    if (byPlan) TypeChar(plan.form, pos - planStart);
    else TypeChar(text, pos);
  }
  return fCount;
}

}  // namespace vorn
