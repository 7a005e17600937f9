// Predictive text: the next word from the last one, two or three words,
// and the learning of the user's own word sequences.
#include "textmodel/TrimText.h"
#include "textmodel/replacer.h"

namespace vorn {

namespace {

constexpr size_t kMaxLearned = 2100;     // more than this and the map is cut back
constexpr size_t kLearnedAfterCut = 1900;

// Whether "context|next" reads back from the pipe file as the same pair.
bool storableInPipeFile(const std::string& context, const std::string& next) {
  // A "|" in the context would move the split point; skip such a context
  // rather than learn a different one.
  if (context.find('|') != std::string::npos) return false;
  // A comment mark would cut the line, a control character would be trimmed.
  const std::string line = context + "|" + next;
  if (line.find("// ") != std::string::npos) return false;
  for (unsigned char c : line)
    if (c < ' ') return false;
  return true;
}

}  // namespace

void TReplacer::UpdateWordSeq(const std::string& last, const std::string& previousToken,
                              const std::string& prePrevWord, const std::string& preprePrevWord) {
  checkListsLoaded();
  CancelSeqCompletion();
  fWordContext = WordContextOf(last, previousToken);
  if (FEnableCompletion || FpredictiveTextEnabled) learnContext(last, previousToken, prePrevWord);
  if (!FpredictiveTextEnabled) return;
  const std::string w1 = TrimText(last), w2 = TrimText(previousToken), w3 = TrimText(prePrevWord),
                    w4 = TrimText(preprePrevWord);

  // The contexts are not trimmed as a whole: with earlier words missing,
  // the longer contexts start with blanks and find nothing.
  for (const std::string& context : {w3 + " " + w2 + " " + w1, w2 + " " + w1, w1})
    if (getSeqCompletion(context, fSeqStr)) break;
  if (fSeqStr.empty()) contextPrediction(fWordContext, fSeqStr);
  UpdateCase(fSeqStr);

  learnSeq(w4 + " " + w3 + " " + w2, w1);
  learnSeq(w3 + " " + w2, w1);
  learnSeq(w2, w1);
}

bool TReplacer::getSeqCompletion(const std::string& context, std::string& next) const {
  next.clear();
  if (const auto it = fUserWordSeqComplHash.find(context); it != fUserWordSeqComplHash.end()) next = it->second;
  else if (const auto b = fWordSeqComplHash.find(context); b != fWordSeqComplHash.end() && !contextModelOn())
    next = b->second;
  return !next.empty();
}

void TReplacer::learnSeq(const std::string& context, const std::string& next) {
  if (fTypingPassword) return;
  const std::string key = TrimText(context), value = TrimText(next);
  // An empty next word would hide the built-in prediction for the context.
  if (key.empty() || value.empty()) return;
  if (!storableInPipeFile(key, value)) return;
  if (fUserWordSeqComplHash.size() > kMaxLearned) trimHash(fUserWordSeqComplHash, kLearnedAfterCut);
  fUserWordSeqComplHash[key] = value;
}

void TReplacer::trimHash(TPipeHash& hash, size_t count) {
  // There is no recency order: drop entries in the map's own order.
  while (hash.size() > count) hash.erase(hash.begin());
}

void TReplacer::CancelSeqCompletion() { fSeqStr.clear(); }

}  // namespace vorn
