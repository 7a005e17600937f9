// The text model: chord dictionaries, completion, prediction and learning,
// capitalisation and punctuation decisions, and the hint state they leave.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/ChordNotation.h"
#include "common/HintKinds.h"
#include "common/ListFiles.h"
#include "common/StringList.h"
#include "textmodel/ContextLearning.h"
#include "textmodel/ContextModel.h"
#include "textmodel/PipeLookup.h"
#include "textmodel/WordContext.h"
#include "textmodel/WordIndex.h"

namespace vorn {

enum eModeState { MS_AUTO, MS_ORIG, MS_ABBR, MS_COMPL };
enum eLastChar { LC_LAST_SPACE, LC_LAST_DIGIT, LC_LAST_OTHER };
// What adding a user chord or word did; the dialog that asked tells the user.
enum class TAddResult { Added, AlreadyThere };

class TReplacer {
public:
  TReplacer();
  virtual ~TReplacer();  // saves nothing: the owner saves, where a failure can be told
  TReplacer(const TReplacer&) = delete;
  TReplacer& operator=(const TReplacer&) = delete;

  // ---- operations a test model may replace ----
  virtual void LoadLists();
  virtual std::string getDataDir() const;
  virtual std::string findChordFor(const std::string& longForm) const;
  virtual void updateReplacement();
  virtual void evalPhrase();
  virtual void nextModeState();
  virtual void setChordHint(const std::string& chord, const std::string& longForm);
  virtual void OnPhraseCompleted(const std::string& last, const std::string& previousToken,
                                 const std::string& prePrevWord);
  virtual void CancelCompletion();
  virtual void EndSentence(char16_t key, bool& doBackSpace, bool& spaceAfter);

  // ---- chords ----
  bool getChord(const TSubChordArray& syl, const TSyllableStack& stack, std::string& expansion);
  bool getPrevChord(const TSyllableStack& stack, std::string& expansion);
  bool getIsPrefix(const TSubChordArray& syl, const TSyllableStack& stack, std::string& expansion);
  // The same for a chord string the caller already has (getFullChordStr).
  bool getChord(const std::string& fullChord, std::string& expansion) { return lookupChord(fullChord, expansion); }
  bool getIsPrefix(const std::string& fullChord, std::string& expansion);
  void SetMissedChord(const std::string& chrd);
  TAddResult AddCustChord(const std::string& longForm, const std::string& abb);
  void deleteCustChord(const std::string& abb);
  const TStringList& GetChords(bool isConst);  // owned by the text model
  // The chord list window sorts a list in place; the order decides which
  // chord findChordFor names for a long form.
  void ReorderChords(bool isConst, const std::function<void(TStringList&)>& reorder);
  std::string chordToText(const std::string& chord) const;

  // ---- completion and prediction ----
  void Update(const std::string& currentPhrase);
  void DoShift(const std::string& last, bool forceNoCompletions);
  void UpdateWordSeq(const std::string& last, const std::string& previousToken,
                     const std::string& prePrevWord, const std::string& preprePrevWord);
  void CancelSeqCompletion();
  void AddSeqReplace() {}
  void DoneCompletion();
  TAddResult AddWordDic(const std::string& wd);
  void SetBackspacing(bool value);

  // ---- context model (replacer_context.cpp) ----
  // The words before the one being typed, as the engine keeps them.
  void setWordContext(const std::string& last, const std::string& beforeLast);
  const TWordContext& wordContext() const { return fWordContext; }
  void setWordContext(const TWordContext& context) { fWordContext = context; }
  bool hasContextModel() const { return fContextModel != nullptr; }
  // Off: the offers and predictions of the lists alone, as without a model file.
  bool useContextModel() const { return fUseContextModel; }
  void setUseContextModel(bool v) { fUseContextModel = v; }
  // Off: what is typed teaches the model nothing (measures of the shipped model).
  void setLearnContext(bool v) { fLearnContext = v; }
  // On while a password window has the focus: nothing typed there is learned,
  // neither word sequences nor context counts, whatever else is switched on.
  bool typingPassword() const { return fTypingPassword; }
  void setTypingPassword(bool v) { fTypingPassword = v; }
  double predictionThreshold() const { return fPredictionThreshold; }
  void setPredictionThreshold(double v) { fPredictionThreshold = v; }
  const TContextLearning& contextLearning() const { return fContextLearning; }

  // ---- case and punctuation ----
  void lastChar(char16_t ch);
  void UpdateCase(std::string& text);
  void DoPunct(bool& doBackSpace);

  void checkListsLoaded();
  bool listsLoaded() const { return fListsLoaded; }

  // ---- properties ----
  const std::string& rootDataDir() const { return fRootDataDir; }
  void setRootDataDir(const std::string& v);
  const std::string& configPath() const { return fConfigPath; }
  void setConfigPath(const std::string& v);
  // A text model on someone else's files (the scenarios') never writes them,
  // not even when it moves to another user folder.
  void setSavesUserFiles(bool v) { fSavesUserFiles = v; }
  // The user's chords, learned sequences and counts, now; EFileError names
  // every file that could not be written (the others are written).
  void SaveUserFiles();
  bool worldEnglish() const { return fWorldEnglish; }
  void setWorldEnglish(bool v);
  bool isSimple() const { return fIsSimple; }
  void setIsSimple(bool v);
  bool showFullWords() const { return fShowFullWords; }
  void setShowFullWords(bool v) { fShowFullWords = v; }
  bool showTypos() const { return fshowTypos; }
  void setShowTypos(bool v) { fshowTypos = v; }
  bool shortHints() const { return fShortHints; }
  void setShortHints(bool v) { fShortHints = v; }
  bool showAdvHints() const { return fshowAdvHints; }
  void setShowAdvHints(bool v) { fshowAdvHints = v; }
  bool showChordHints() const { return fShowChordHints; }
  void setShowChordHints(bool v) { fShowChordHints = v; }
  bool enableCompletion() const { return FEnableCompletion; }
  void setEnableCompletion(bool v) { FEnableCompletion = v; }
  bool predictiveTextEnabled() const { return FpredictiveTextEnabled; }
  void setPredictiveTextEnabled(bool v) { FpredictiveTextEnabled = v; }
  bool fixCase() const { return fFixCase; }
  void setFixCase(bool v) { fFixCase = v; }
  bool isCapsOn() const { return fisCapsOn; }
  void setIsCapsOn(bool v) { fisCapsOn = v; }
  bool nextUpperCase() const { return fnextUpperCase; }
  void setNextUpperCase(bool v) { fnextUpperCase = v; }
  eLastChar lastCharType() const { return flastCharType; }
  void setLastCharType(eLastChar v) { flastCharType = v; }

  // ---- hint state ----
  const std::string& text() const { return fReplaceText; }
  void setText(const std::string& v) { fReplaceText = v; }
  std::string replace() const { return fTextMode == TM_REPLACE ? fReplaceText : std::string(); }
  std::string tip() const { return fTextMode == TM_TIP ? fReplaceText : std::string(); }
  eTextMode textMode() const { return fTextMode; }
  eReplaceType replaceType() const { return fReplaceType; }
  const std::string& seqStr() const { return fSeqStr; }

protected:
  // hint writers
  void setTip(const std::string& text, const std::string& suffix);
  void setWarn(const std::string& message);
  void setAlert(const std::string& message);

  // loading
  void LoadChordList(bool reloadUserSequences = true);
  void logTime(const std::string& text, bool restart);
  void saveUserFiles() noexcept;

  // chords
  bool lookupChord(const std::string& chord, std::string& expansion);

  // completion
  bool isDictWord(const std::string& text) const;
  int findWordCompletion(const std::string& prefix, std::string& word, int start) const;
  bool getCompletion(const std::string& prefix, std::string& completion);
  void nextCompletion();
  void resetCompletion();
  void resetModeState();
  void setNoReplacement();
  void setFullWordMode();
  void setTypoMode();
  void setReplaceMode();
  std::string findOptimalCompletion(const std::string& word) const;
  static std::string stripShiftTabMarks(const std::string& opt);
  void setComplHint(const std::string& opt, const std::string& word);

  // prediction
  bool getSeqCompletion(const std::string& context, std::string& next) const;
  void learnSeq(const std::string& context, const std::string& next);
  static void trimHash(TPipeHash& hash, size_t count);

  // context model
  bool contextModelOn() const { return fContextModel && fUseContextModel; }
  void loadContextModel(bool reloadUserCounts);
  void mapModelWords();
  bool builtInGivesWay(std::string_view key, std::string_view value) const;
  bool contextCompletion(const std::string& prefix, std::string& completion);
  // The model offers a longer word, far likelier than this complete one.
  bool contextPrefersLonger(const std::string& word);
  double contextProbability(const TWordContext& context, const std::string& word) const;  // model and user mixed
  double learnedShare(const TWordContext& context, const std::string& word) const;
  bool contextPrediction(const TWordContext& context, std::string& next) const;
  void learnContext(const std::string& last, const std::string& previousToken, const std::string& prePrevWord);
  const std::string& firstOffer(const std::string& prefix, const std::vector<std::string>& taken);
  std::vector<std::string> takenBefore(const std::string& prefix);
  const std::vector<std::string>& contextOffers(const std::string& prefix);
  std::vector<std::string> rankOffers(const TWordContext& context, const std::string& prefix, size_t count,
                                      const std::vector<std::string>& taken, double* best) const;

  std::string fConfigPath, fRootDataDir, fDataDir;
  bool FEnableCompletion = false, fWorldEnglish = false, fIsSimple = false, fShortHints = false,
       fshowAdvHints = false, fShowChordHints = false, fShowFullWords = true, fshowTypos = true,
       fFixCase = false, FpredictiveTextEnabled = false;
  bool fListsLoaded = false;
  // The user's chords and learned sequences are in memory; they outlive a
  // failed reload of the built-in lists and are saved at the end.
  bool fUserDataLoaded = false;
  bool fSavesUserFiles = true;
  int64_t fLastLogTime = 0, fStartLogTime = 0;

  // hint state
  std::string fReplaceText, fUnCappedReplaceText;
  eTextMode fTextMode = TM_REPLACE;
  eReplaceType fReplaceType = RT_COMPL;

  // chords
  TStringList fChordsList, fMyChordsList;
  TPipeLookup fChordsHash, fChordsHashVariants, fPrefixHash;
  // The built-in chord list's table, while the list's order is the file's:
  // fChordsList is filled from it when first asked for, and it names the
  // first chord of a long form. Empty when the list was read from its file.
  std::shared_ptr<const TListTable> fChordsListTable;
  // Long form -> its first chord in fChordsList (a word is looked up on
  // every word end); rebuilt whenever the list is loaded or reordered.
  TPipeHash fChordOfLongForm;
  bool fBuiltInPhraseChords = false;  // a built-in chord types several words
  void rebuildChordIndex();
  void fillChordsList();

  // completion
  std::string fCurrentPhrase;
  TPipeLookup fCompletionsHash;
  TStringList fCompOptimalList, fWordList;
  std::shared_ptr<const TListTable> fCompOptimalTable;  // when up to date, instead of fCompOptimalList
  TWordIndex fWordIndex;  // kept in step with fWordList
  std::set<std::string> fShiftList;
  int fShiftCount = 0;
  int fCompletionPos = -1;
  eModeState fmodeState = MS_AUTO;
  bool fisFullWord = false, fIsWordCompletion = false, fBackspacing = false;

  // prediction
  TPipeHash fWordSeqComplHash, fUserWordSeqComplHash;
  std::string fSeqStr;

  // context model: model id -> position of its spelling in fWordList
  std::unique_ptr<TContextModel> fContextModel;
  std::vector<uint32_t> fModelForm;
  TContextLearning fContextLearning;
  TWordContext fWordContext;
  bool fUseContextModel = true, fLearnContext = true, fWordFinished = false, fTypingPassword = false;
  double fPredictionThreshold = 1.0;
  // The offers for the prefix being typed, and the first offers of its shorter
  // prefixes (a word already offered there is not offered again).
  struct TOffers {
    TWordContext context;
    std::string prefix;
    std::vector<std::string> words;
  };
  TOffers fOffers;
  std::vector<std::pair<std::string, std::string>> fFirstOffers;
  TWordContext fFirstOffersContext;
  // The model's ids of the last context asked about: every keystroke asks again.
  struct TContextIds {
    TWordContext context;
    uint32_t before = 0, last = 0;
    bool known = false;
  };
  mutable TContextIds fContextIds;
  std::pair<uint32_t, uint32_t> contextIds(const TWordContext& context) const;

  // case and punctuation
  bool fisCapsOn = false, fnextUpperCase = false, fwasLastDotSpace = false;
  eLastChar flastCharType = LC_LAST_OTHER;
};

}  // namespace vorn
