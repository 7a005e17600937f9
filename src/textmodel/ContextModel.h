// The shipped word trigram model (contextModel.bin, built by tools/build_model.py),
// read in place from a mapped file: what word is likely after the last two.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textmodel/CodeMaxTree.h"

namespace vorn {

class TMappedFile;

class TContextModel {
public:
  static constexpr uint32_t kUnknown = 0, kSentenceStart = 1, kClauseBreak = 2;

  struct TScored {
    uint32_t id;
    double probability;
  };
  // Whether a candidate may be offered (its word fits what was typed).
  using TAccept = bool (*)(const void* context, uint32_t id);

  // The model in path; nullptr when there is no such file. A file that is
  // not a model of this version throws EDataErr naming it.
  static std::unique_ptr<TContextModel> Open(const std::string& path);
  ~TContextModel();
  TContextModel(const TContextModel&) = delete;
  TContextModel& operator=(const TContextModel&) = delete;

  // Ids: the tokens above, then the lower-case words in byte order.
  uint32_t Size() const { return fSize; }
  uint32_t Id(std::string_view token) const;  // kUnknown when not a word of the model
  std::string_view Word(uint32_t id) const;
  // The ids of the words that begin with lowerPrefix, [first, last).
  std::pair<uint32_t, uint32_t> PrefixRange(std::string_view lowerPrefix) const;

  // P(word | before, last).
  double Probability(uint32_t before, uint32_t last, uint32_t word) const;
  // The most probable words of [first, last) after (before, lastWord) that accept
  // takes, at most count of them, most probable first (ties: lower id first).
  void Rank(uint32_t before, uint32_t lastWord, std::pair<uint32_t, uint32_t> range, size_t count, TAccept accept,
            const void* acceptContext, std::vector<TScored>& out) const;

  // Whether "name|value" is a line of the completions.lst shipped with the model.
  bool IsBuiltInCompletion(std::string_view name, std::string_view value) const;
  double PredictionThreshold() const { return fThreshold; }

private:
  TContextModel() = default;
  void Parse(const std::string& path);
  // Points the fields into data's sections; check: and checks what lookups rely on.
  void Layout(const unsigned char* data, size_t size, const std::string& path, bool check = true);
  uint32_t LowerBound(std::string_view text) const;  // the first word id not below text
  double Unigram(uint32_t w) const;
  double Bigram(uint32_t last, uint32_t w) const;
  int64_t TrigramContext(uint32_t before, uint32_t last) const;

  std::unique_ptr<TMappedFile> fFile;
  uint32_t fSize = 0, fBigrams = 0, fTrigramContexts = 0, fTrigrams = 0, fBuiltIns = 0;
  double fThreshold = 1.0;
  double fProb[256] = {}, fBackoff[256] = {};  // dequantised
  const uint32_t* fOffsets = nullptr;
  const char* fText = nullptr;
  const uint8_t* fUnigram = nullptr;
  const uint32_t *fBigramStart = nullptr, *fBigramWord = nullptr;
  const uint8_t *fBigramBackoff = nullptr, *fBigramProb = nullptr;
  const uint64_t* fTrigramKey = nullptr;
  const uint32_t *fTrigramStart = nullptr, *fTrigramWord = nullptr;
  const uint8_t *fTrigramBackoff = nullptr, *fTrigramProb = nullptr;
  const uint64_t* fBuiltIn = nullptr;
  // The most probable words of a range in order, for each of the three orders.
  TCodeMaxTree fUnigramTree, fBigramTree, fTrigramTree;
};

uint64_t Fnv1a64(std::string_view text, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace vorn
