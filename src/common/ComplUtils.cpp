// Message boxes, hint titles and colours, opening the user's files, version, text helpers.
#include "common/ComplUtils.h"

#include <cstdio>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/Shell.h"
#include "common/Utf8.h"
#include "common/VornCommon.h"

#ifndef VORN_VERSION_MAJOR
// Used when the build defines no version number; GetVersionStr then reports 0 for it.
#define VORN_VERSION_MAJOR 0
#endif
#ifndef VORN_VERSION_MINOR
#define VORN_VERSION_MINOR 0
#endif
#ifndef VORN_VERSION_PATCH
#define VORN_VERSION_PATCH 0
#endif
#ifndef VORN_VERSION_TWEAK
#define VORN_VERSION_TWEAK 0
#endif

namespace vorn {

namespace {

constexpr const char* kUnit = "ComplUtils";

// Colours of the reply types, in the order RT_COMPL, RT_SEQ, RT_NONE, RT_CHORD.
constexpr uint32_t kTypeBack[] = {0xC0DCC0, 0xC0C0C0, 0xFFFFFF, 0xFFFF00};
constexpr uint32_t kTypeText[] = {0x000000, 0x000000, 0xFFFFFF, 0x000080};

// A value outside the four types falls back to RT_NONE's entry.
uint32_t ByType(const uint32_t (&table)[4], eReplaceType t) {
  const auto i = static_cast<unsigned>(t);
  return i < 4 ? table[i] : table[RT_NONE];
}

// Replaces the first "%s" of pattern by each argument in turn.
std::string Format(std::string pattern, std::initializer_list<std::string> args) {
  size_t pos = 0;
  for (const auto& a : args) {
    // Each argument fills the next "%s" after the previous replacement, so "%s" inside an argument
    // is kept as it is. Spare arguments are ignored and spare "%s" stay. Example: "a %s b %s" with
    // {"x"} gives "a x b %s".
    pos = pattern.find("%s", pos);
    if (pos == std::string::npos) break;
    pattern.replace(pos, 2, a);
    pos += a.size();
  }
  return pattern;
}

// Opens an existing file on the desktop; otherwise, or when the desktop
// refuses, shows the error text.
bool OpenWithDesktop(const std::string& path, const std::string& workDir, const std::string& errorText) {
  // A missing file never reaches the desktop; both it and a refusal end in the error box.
  if (FileExists(path) && Shell().OpenDocument(path, workDir)) return true;
  ErrorBox(errorText);
  return false;
}

}  // namespace

// kind 0 shows OK, 1 shows OK and Cancel, and 4 shows Yes and No. The box's result is returned;
// callers compare it with mrOK.
int WarnBox(const std::string& text, const std::string& caption, int kind) {
  TMsgButtons buttons;
  switch (kind) {
    case 0: buttons = TMsgButtons::OK; break;
    case 1: buttons = TMsgButtons::OKCancel; break;
    case 4:  // Yes and No: only a plain box with a caption offers them
      if (caption.empty()) AssertFail("WarnBox: kind 4 needs a caption", kUnit);
      buttons = TMsgButtons::YesNo;
      break;
    default:
      AssertFail("WarnBox: unknown kind " + std::to_string(kind), kUnit);
  }
  return Shell().MessageBox(text, caption, TMsgIcon::Warning, buttons);
}

void InfoBox(const std::string& text) {
  Shell().MessageBox(text, "", TMsgIcon::Information, TMsgButtons::OK);
}

int ErrorBox(const std::string& text) {
  return Shell().MessageBox(text, "", TMsgIcon::Error, TMsgButtons::OK);
}

std::string HintTitle(eTextMode m, eReplaceType t) {
  switch (m) {
    // Sequences are inserted, not replacing typed text, hence the other title.
    case TM_REPLACE: return t == RT_SEQ ? "Press Space to Insert" : "Press Space to Replace";
    case TM_INCOMPLETE: return "Press more keys";
    case TM_TIP:
      switch (t) {
        case RT_COMPL: return "Missed Completion";
        case RT_SEQ: return "Missed Predictive Text";
        case RT_CHORD: return "Missed Chord";
        case RT_NONE: return "No replacement";
      }
      return "No replacement";
    case TM_WARN: return "Warning";
    case TM_ALERT: return "Alert";
    case TM_NONE: return "No replacement";
    case TM_TYPO: return "Typo";
  }
  return "";
}

uint32_t HintBackColour(eTextMode m, eReplaceType t, bool monochrome) {
  switch (m) {
    case TM_REPLACE:
    case TM_INCOMPLETE: return monochrome ? 0xFFFFFF : ByType(kTypeBack, t);
    // TM_TIP swaps the back and text tables of TM_REPLACE, and in monochrome swaps the two plain
    // colours, so a tip shows the replacement hint inverted.
    case TM_TIP: return monochrome ? 0x000000 : ByType(kTypeText, t);
    case TM_WARN: return 0x0000FF;
    case TM_ALERT: return 0xFF0000;
    case TM_NONE:
    case TM_TYPO: return 0xC0C0C0;
  }
  return 0xC0C0C0;
}

uint32_t HintTextColour(eTextMode m, eReplaceType t, bool monochrome) {
  switch (m) {
    case TM_REPLACE:
    case TM_INCOMPLETE: return monochrome ? 0x000000 : ByType(kTypeText, t);
    case TM_TIP: return monochrome ? 0xFFFFFF : ByType(kTypeBack, t);
    case TM_WARN:
    case TM_ALERT: return 0xFFFFFF;
    case TM_NONE: return 0x000000;
    case TM_TYPO: return 0x8B0000;
  }
  return 0x000000;
}

bool OpenMyDictionary() {
  const std::string dir = get_config_dir();
  const std::string path = dir + "MyDictionary.txt";
  const std::string error = Format(
      "The custom dictionary at '%s' can not be opened.\n\rPlease check that you have a default text editor "
      "installed, and reinstall %s.",
      {path, ProgramName});
  // The reminder to restart is shown only after the file was opened.
  if (!OpenWithDesktop(path, dir, error)) return false;
  InfoBox(Format("Restart %s after manually changing the custom dictionary", {ProgramName}));
  return true;
}

bool OpenQuickStart(bool worldEnglish) {
  const std::string dir = get_exe_dir();
  // worldEnglish picks the "-en" guide; both are looked for in docs under the program's folder.
  const std::string path = dir + "docs/" + (worldEnglish ? "VornQuickStart-en.html" : "VornQuickStart.html");
  return OpenWithDesktop(path, dir,
                         Format("The Quick Start Guide at '%s' can not be opened.\n\rPlease reinstall %s.",
                                {path, ProgramName}));
}

std::string GetVersionStr() {
  // "+ 0" keeps an empty definition (no fourth version number) compiling as 0.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", VORN_VERSION_MAJOR + 0, VORN_VERSION_MINOR + 0,
                VORN_VERSION_PATCH + 0, VORN_VERSION_TWEAK + 0);
  return buf;
}

std::string ToggleCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each code point is upper-cased if that changes it, otherwise lower-cased. "aB" becomes "Ab",
  // and caseless characters are kept.
  ForEachCodePoint(text, [&out](char32_t c) {
    const char32_t upper = ToUpperCp(c);
    AppendUtf8(out, upper != c ? upper : ToLowerCp(c));
  });
  return out;
}

int CommonPrefixLen(std::string_view a, std::string_view b) {
  return static_cast<int>(Utf8CommonPrefixLen(a, b));
}

// Code points above 255 are always accepted. Below that, digits, ASCII letters, apostrophe, hyphen
// and 192 to 255 except 247 are allowed. "don't" passes, "a b" fails, and empty text is true.
bool IsWholeWord(std::string_view text) {
  bool whole = true;
  ForEachCodePoint(text, [&whole](char32_t c) {
    if (c > 255) return;  // letters of other scripts
    const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         c == '\'' || c == '-' || (c >= 192 && c != 247);
    if (!allowed) whole = false;
  });
  return whole;
}

}  // namespace vorn
