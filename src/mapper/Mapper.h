// The keyboard mapper: which key combinations the keyboard reports while
// they are held together, and which the user declared impossible ("dead").
// Marks survive from run to run in vornMapper.ini.
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "common/VornCommon.h"
#include "mapper/ChordFlags.h"
#include "mapper/ChordMap.h"

namespace vorn {

class TIniFile;

class TMapper {
public:
  static constexpr int TotalTests = 408;  // what the progress text counts against
  static constexpr const char* FileName = "vornMapper.ini";

  // Reads configDir + vornMapper.ini. EDataErr when the file holds what
  // the mapper never writes (a bad dead chord, an overlong row, a
  // numFound that is no number); nothing is written then.
  explicit TMapper(const std::string& configDir = get_config_dir());
  TMapper(const TMapper&) = delete;
  TMapper& operator=(const TMapper&) = delete;

  // ---- key codes and the packed index ----
  static const std::string& ChordKeys();                 // the 31 keys, ascending character code
  static int chordKeyCode(char c);                       // EAssertion naming c
  static uint32_t chordIndex(const std::string& chord);  // 1 to 5 keys, in the order given

  bool isDeadChord(const std::string& chord, bool withSpace) const;
  void AddGap(bool withSpace, const std::string& chord);
  bool IsTyped(bool withSpace, const std::string& chord) const;
  void MarkTyped(bool withSpace, const std::string& chord);  // and marks the half dirty

  // ---- the file ----
  void LoadMapper();  // once, by the constructor; EAssertion on a second call
  void SaveMapper();  // what is not saved is lost with the mapper: its owner saves

  // ---- the test cycle ----
  // Chooses the next test; false (status "DONE") when every test is settled.
  bool findNextTest(std::string& statusText, std::string& progressText, const TChordMap& chordMap,
                    std::string& logText);
  // Called on every key event with the keys now held (indexed by character code).
  void updateTyped(const bool heldKeys[256], bool testing, std::string& typedText,
                   std::string& reportText);
  // Asks (Yes/No through the shell) and records the pending test as dead,
  // then proposes the next. Does nothing when no test is pending.
  void DoAdd(std::string& logText, std::string& statusText, std::string& progressText,
             const TChordMap& chordMap);
  bool TestPending() const { return !ftestChord.empty(); }

  // ---- the coverage report ----
  void ShowStats(std::string& report) const;

  // ---- state, for the main form and the tests ----
  const std::string& TestChord() const { return ftestChord; }
  bool WithSpace() const { return fwithSpace; }
  int NumFound() const { return fnumFound; }
  bool Dirty(bool withSpace) const { return fDirty[withSpace]; }
  const std::set<std::string>& Gaps(bool withSpace) const { return fGaps[withSpace]; }
  const std::string& FilePath() const { return fPath; }

private:
  // Space, '#', the chord keys and the brackets and backslash: the keys
  // the held-key report gathers (only the chord keys have codes).
  static bool IsHeldKey(char c);

  std::string fPath;
  bool finiRead = false;
  TChordFlags fTypedChords[2];  // [without space], [with space]
  TChordFlags fDeadChords[2];
  std::set<std::string> fGaps[2];  // the dead chords, sorted by character code
  bool fDirty[2] = {false, false};
  bool fwithSpace = false;
  std::string ftestChord;
  int fnumFound = 1;

  void LoadHalf(const TIniFile& ini, bool withSpace);
  void SaveHalf(TIniFile& ini, bool withSpace) const;
  // The typed table as rows of vornMapper.ini, one per prefix of up to
  // four keys; a row holds the flags of every key that can follow it.
  void ReadChordRows(const TIniFile& ini, bool withSpace);
  void ReadChordRow(const TIniFile& ini, bool withSpace, const std::string& prefix,
                    const std::string& key);
  void WriteChordRows(TIniFile& ini, bool withSpace) const;
  void WriteChordRow(TIniFile& ini, bool withSpace, const std::string& prefix) const;
  bool tryHalfChord(const std::string& half, bool withSpace, std::string& statusText,
                    std::string& progressText, std::string& logText);
  void BuildTestTexts(std::string& statusText, std::string& progressText,
                      std::string& logText) const;
};

}  // namespace vorn
