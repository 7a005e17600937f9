// Completion and prediction from the context model: the offers for a prefix
// given the last two words, the prediction after a word, and what the user's
// typing teaches. Without a model file none of this runs.
#include <algorithm>
#include <limits>
#include <utility>

#include "common/Utf8.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

constexpr size_t kModelOffers = 8;  // Shift brings these, then the words of the word list in order
constexpr uint32_t kNoForm = std::numeric_limits<uint32_t>::max();
// A complete word typed gets a longer word offered only when the model gives
// that one this many times its probability: Space taking a word the user did
// not want costs more than the letters it saves (chosen on the development text).
constexpr double kLongerOverTyped = 10.0;

// How much the user's own counts weigh against the model: more as more was
// learned after this context, never all (one odd sentence must not rule).
double UserWeight(uint32_t afterBoth, uint32_t afterLast) {
  const double n = afterBoth + afterLast / 4.0;
  return std::min(0.6, n / (n + 8.0));
}

uint32_t CountOf(const std::map<std::string, uint32_t>* counts, const std::string& word) {
  if (!counts) return 0;
  const auto it = counts->find(word);
  return it == counts->end() ? 0 : it->second;
}

// Its own lower case, and no token of the model ("<s>", "<p>").
bool IsPlainLower(const std::string& word) {
  return word != "<s>" && word != "<p>" && std::none_of(word.begin(), word.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
         });
}

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

// A word the list spells in small letters takes the capital typed at its start
// ("the United S" offers "States"); any other is offered as the list spells it.
bool TakesCapital(const std::string& form, const std::string& prefix) {
  return !prefix.empty() && !form.empty() && IsAsciiUpper(prefix[0]) && IsAsciiLower(form[0]);
}

std::string OfferedSpelling(const std::string& form, const std::string& prefix) {
  std::string offered = form;
  if (TakesCapital(form, prefix)) offered[0] = static_cast<char>(offered[0] - 'a' + 'A');
  return offered;
}

// The word, as offered, completes the prefix (and is longer than it).
bool Completes(const std::string& form, const std::string& prefix) {
  if (form.size() <= prefix.size()) return false;
  if (prefix.empty()) return true;
  const bool first = form[0] == prefix[0] || (TakesCapital(form, prefix) && form[0] - 'a' + 'A' == prefix[0]);
  return first && form.compare(1, prefix.size() - 1, prefix, 1) == 0;
}

struct TAcceptForm {
  const std::vector<uint32_t>& forms;
  const std::vector<std::string>& words;
  const std::string& prefix;
  const std::vector<std::string>& taken;
};

bool AcceptForm(const void* context, uint32_t id) {
  const auto& a = *static_cast<const TAcceptForm*>(context);
  if (id >= a.forms.size() || a.forms[id] == kNoForm) return false;
  const std::string& form = a.words[a.forms[id]];
  return Completes(form, a.prefix) &&
         std::find(a.taken.begin(), a.taken.end(), OfferedSpelling(form, a.prefix)) == a.taken.end();
}

}  // namespace

void TReplacer::setWordContext(const std::string& last, const std::string& beforeLast) {
  fWordContext = WordContextOf(last, beforeLast);
}

void TReplacer::loadContextModel(bool reloadUserCounts) {
  fContextModel.reset();
  fModelForm.clear();
  fOffers = {};
  fFirstOffers.clear();
  fContextIds = {};
  fContextModel = TContextModel::Open(fDataDir + "contextModel.bin");
  if (!fContextModel) return;
  fPredictionThreshold = fContextModel->PredictionThreshold();
  if (reloadUserCounts) fContextLearning.Load(fConfigPath + TContextLearning::kFileName);
}

void TReplacer::mapModelWords() {
  if (!fContextModel) return;
  fModelForm.assign(fContextModel->Size(), kNoForm);
  // A word's first spelling in the list (most frequent first) is its usual one.
  // The words already in small ASCII letters meet the model's words in one walk
  // of both in byte order (the index's order, equal words by position); the
  // others are lowered and looked up.
  const std::vector<uint32_t>& sorted = fWordIndex.SortedPositions();
  uint32_t id = TContextModel::kClauseBreak + 1;
  for (const uint32_t position : sorted) {
    const std::string& word = fWordList.lines[position];
    if (!IsPlainLower(word)) continue;
    while (id < fContextModel->Size() && fContextModel->Word(id) < word) ++id;
    if (id == fContextModel->Size()) break;
    if (fContextModel->Word(id) == word && fModelForm[id] == kNoForm) fModelForm[id] = position;
  }
  for (size_t i = 0; i < fWordList.lines.size(); ++i) {
    const std::string& word = fWordList.lines[i];
    if (i < sorted.size() && IsPlainLower(word)) continue;
    const uint32_t m = fContextModel->Id(Utf8ToLower(word));
    if (m != TContextModel::kUnknown && (fModelForm[m] == kNoForm || i < fModelForm[m]))
      fModelForm[m] = static_cast<uint32_t>(i);
  }
}

bool TReplacer::builtInGivesWay(std::string_view key, std::string_view value) const {
  return contextModelOn() && fContextModel->IsBuiltInCompletion(key, value);
}

// How often the user's typing put the word after this context (and after its
// last word alone, at less weight).
double TReplacer::learnedShare(const TWordContext& context, const std::string& word) const {
  const uint32_t afterBoth = fContextLearning.TotalAfterBoth(context), afterLast = fContextLearning.TotalAfterLast(context);
  const double fromLast =
      afterLast ? static_cast<double>(CountOf(fContextLearning.AfterLast(context), word)) / afterLast : 0.0;
  return (CountOf(fContextLearning.AfterBoth(context), word) + 2.0 * fromLast) / (afterBoth + 2.0);
}

std::pair<uint32_t, uint32_t> TReplacer::contextIds(const TWordContext& context) const {
  if (!fContextIds.known || !(fContextIds.context == context))
    fContextIds = {context, fContextModel->Id(context.before), fContextModel->Id(context.last), true};
  return {fContextIds.before, fContextIds.last};
}

double TReplacer::contextProbability(const TWordContext& context, const std::string& word) const {
  const uint32_t id = fContextModel->Id(Utf8ToLower(word));
  const auto [before, last] = contextIds(context);
  const double model = id == TContextModel::kUnknown ? 0.0 : fContextModel->Probability(before, last, id);
  const double weight = UserWeight(fContextLearning.TotalAfterBoth(context), fContextLearning.TotalAfterLast(context));
  return weight > 0 ? (1 - weight) * model + weight * learnedShare(context, word) : model;
}

std::vector<std::string> TReplacer::rankOffers(const TWordContext& context, const std::string& prefix, size_t count,
                                               const std::vector<std::string>& taken, double* best) const {
  const auto [before, last] = contextIds(context);
  const TAcceptForm accept{fModelForm, fWordList.lines, prefix, taken};
  std::vector<TContextModel::TScored> scored;
  fContextModel->Rank(before, last, fContextModel->PrefixRange(Utf8ToLower(prefix)), count, AcceptForm, &accept,
                      scored);

  struct TCandidate {
    std::string word;
    double probability;
  };
  std::vector<TCandidate> candidates;
  for (const auto& s : scored) candidates.push_back({fWordList.lines[fModelForm[s.id]], s.probability});

  const double weight = UserWeight(fContextLearning.TotalAfterBoth(context), fContextLearning.TotalAfterLast(context));
  if (weight > 0) {
    for (auto& c : candidates) c.probability = (1 - weight) * c.probability + weight * learnedShare(context, c.word);
    for (const auto* counts : {fContextLearning.AfterBoth(context), fContextLearning.AfterLast(context)}) {
      if (!counts) continue;
      for (const auto& entry : *counts) {
        const std::string& word = entry.first;
        if (!Completes(word, prefix) || !isDictWord(word)) continue;
        if (std::find(taken.begin(), taken.end(), OfferedSpelling(word, prefix)) != taken.end()) continue;
        if (std::any_of(candidates.begin(), candidates.end(), [&](const TCandidate& c) { return c.word == word; }))
          continue;
        candidates.push_back({word, contextProbability(context, word)});
      }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.probability > b.probability; });
    if (candidates.size() > count) candidates.resize(count);
  }
  if (best) *best = candidates.empty() ? 0.0 : candidates.front().probability;
  std::vector<std::string> words;
  for (const auto& c : candidates)
    if (std::string offered = OfferedSpelling(c.word, prefix); std::find(words.begin(), words.end(), offered) == words.end())
      words.push_back(std::move(offered));
  return words;
}

// What the prefix offered first, given what its shorter prefixes offered
// (taken); remembered for the context, as typing goes on from it. A complete
// word offers a longer one only where that is far likelier.
const std::string& TReplacer::firstOffer(const std::string& prefix, const std::vector<std::string>& taken) {
  const size_t k = Utf8Length(prefix);
  if (k > fFirstOffers.size() || fFirstOffers[k - 1].first != prefix) {
    fFirstOffers.resize(k - 1);
    std::string first;
    if (!isDictWord(prefix)) {
      const auto value = fCompletionsHash.Find(prefix);
      if (value && !builtInGivesWay(prefix, *value)) {
        first = *value;
      } else if (fOffers.context == fWordContext && fOffers.prefix == prefix) {
        // The keystroke before: what it offered first is known.
        if (!fOffers.words.empty()) first = fOffers.words.front();
      } else if (const auto offers = rankOffers(fWordContext, prefix, 1, taken, nullptr); !offers.empty()) {
        first = offers.front();
      }
    } else {
      double best = 0.0;
      const auto offers = rankOffers(fWordContext, prefix, 1, taken, &best);
      if (!offers.empty() && best > kLongerOverTyped * contextProbability(fWordContext, prefix)) first = offers.front();
    }
    fFirstOffers.emplace_back(prefix, first);
  }
  return fFirstOffers[k - 1].second;
}

// What each shorter prefix offered first; a user who wanted that word took it there.
std::vector<std::string> TReplacer::takenBefore(const std::string& prefix) {
  if (!(fFirstOffersContext == fWordContext)) {
    fFirstOffers.clear();
    fFirstOffersContext = fWordContext;
  }
  std::vector<std::string> taken;
  const size_t length = Utf8Length(prefix);
  for (size_t k = 1; k < length; ++k)
    if (const std::string& first = firstOffer(Utf8Substr(prefix, 0, k), taken); !first.empty()) taken.push_back(first);
  return taken;
}

const std::vector<std::string>& TReplacer::contextOffers(const std::string& prefix) {
  if (fOffers.context == fWordContext && fOffers.prefix == prefix && !fOffers.words.empty()) return fOffers.words;
  const std::vector<std::string> taken = takenBefore(prefix);
  fOffers = {fWordContext, prefix, rankOffers(fWordContext, prefix, kModelOffers, taken, nullptr)};
  return fOffers.words;
}

bool TReplacer::contextPrefersLonger(const std::string& word) {
  if (!contextModelOn()) return false;
  const std::vector<std::string> taken = takenBefore(word);
  return !firstOffer(word, taken).empty();
}

bool TReplacer::contextCompletion(const std::string& prefix, std::string& completion) {
  if (!contextModelOn()) return false;
  for (const std::string& word : contextOffers(prefix))
    if (!fShiftList.contains(word)) {
      completion = word;
      return true;
    }
  return false;
}

bool TReplacer::contextPrediction(const TWordContext& context, std::string& next) const {
  if (!contextModelOn()) return false;
  double best = 0.0;
  const std::vector<std::string> offers = rankOffers(context, std::string(), 1, {}, &best);
  if (offers.empty() || best < fPredictionThreshold) return false;
  next = offers.front();
  return true;
}

void TReplacer::learnContext(const std::string& last, const std::string& previousToken,
                             const std::string& prePrevWord) {
  if (!std::exchange(fWordFinished, false) || !contextModelOn() || !fLearnContext || fTypingPassword) return;
  const std::string core = WordCore(last);
  const std::string lower = Utf8ToLower(core);
  const std::string form = isDictWord(core) ? core : isDictWord(lower) ? lower : std::string();
  if (form.empty()) return;  // a typo or a number teaches nothing
  fContextLearning.Learn(WordContextOf(previousToken, prePrevWord), form);
  fOffers = {};
  fFirstOffers.clear();
}

}  // namespace vorn
