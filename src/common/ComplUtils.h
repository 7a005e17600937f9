// Debug log, message boxes, hint titles and colours, small text helpers.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

enum eTextMode { TM_REPLACE, TM_INCOMPLETE, TM_TIP, TM_WARN, TM_ALERT, TM_NONE, TM_TYPO };
enum eReplaceType { RT_COMPL, RT_SEQ, RT_NONE, RT_CHORD };

// ---- debug log (thread-safe) ---------------------------------------------
extern std::atomic<bool> LogEnabled;       // false at start
extern std::atomic<uint32_t> LogLevels;    // bit n = category n; {6,10,11,12,13,16} at start
constexpr uint32_t LogBit(int category) { return 1u << category; }
inline bool LogWants(int category) {
  return LogEnabled.load(std::memory_order_relaxed) && category >= 0 && category <= 31 &&
         (LogLevels.load(std::memory_order_relaxed) & LogBit(category));
}
void DebugLog(std::string_view text, int category);
// printf-style; formats only when the category is recorded.
void DebugLogF(int category, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Moves the pending lines to the end of target; true when there were any.
bool FlushLog(std::vector<std::string>& target);
const char* BoolStr(bool b);  // "True" / "False"

// ---- message boxes (through the shell) -----------------------------------
// kind 0: OK, 1: OK and Cancel, 4 (with a caption only): Yes and No; any
// other kind is an EAssertion.
int WarnBox(const std::string& text, const std::string& caption = "", int kind = 0);
void InfoBox(const std::string& text);
int ErrorBox(const std::string& text);

// ---- hint texts and colours (0xRRGGBB) ------------------------------------
std::string HintTitle(eTextMode m, eReplaceType t);
uint32_t HintBackColour(eTextMode m, eReplaceType t, bool monochrome);
uint32_t HintTextColour(eTextMode m, eReplaceType t, bool monochrome);

// ---- files and version ----------------------------------------------------
// Open the file on the desktop; a missing file, or one the desktop refuses to
// open, shows the error box and gives false.
bool OpenMyDictionary();
bool OpenQuickStart(bool worldEnglish);
std::string GetVersionStr();  // "%d.%d.%d.%d"

// ---- text helpers ---------------------------------------------------------
std::string ToggleCase(std::string_view text);
int CommonPrefixLen(std::string_view a, std::string_view b);  // code points
bool IsWholeWord(std::string_view text);

}  // namespace vorn
