/*
 * Maps a hint's text mode and reply type to its title and to two 0xRRGGBB colours. Replace and
 * incomplete hints take their background from kTypeBack and their text from kTypeText. Tip hints
 * swap the two tables, so they show the same pair of colours reversed. Monochrome only affects
 * these three modes. A reply type outside the tables falls back to the RT_NONE column.
 */
#include "common/HintLook.h"

namespace vorn {

namespace {

// Colours of the reply types, in the order RT_COMPL, RT_SEQ, RT_NONE, RT_CHORD.
constexpr uint32_t kTypeBack[] = {0xC0DCC0, 0xC0C0C0, 0xFFFFFF, 0xFFFF00};
constexpr uint32_t kTypeText[] = {0x000000, 0x000000, 0xFFFFFF, 0x000080};

// The unsigned cast turns a negative value into a large one, so this single check also catches it;
// any out-of-range type reads the RT_NONE column instead of reading past the array.
uint32_t ByType(const uint32_t (&table)[4], eReplaceType t) {
  const auto i = static_cast<unsigned>(t);
  return i < 4 ? table[i] : table[RT_NONE];
}

}  // namespace

std::string HintTitle(eTextMode m, eReplaceType t) {
  switch (m) {
    case TM_REPLACE: return t == RT_SEQ ? "Press Space to Insert" : "Press Space to Replace";
    case TM_INCOMPLETE: return "Press more keys";
    case TM_TIP:
      switch (t) {
        case RT_COMPL: return "Missed Completion";
        case RT_SEQ: return "Missed Predictive Text";
        case RT_CHORD: return "Missed Chord";
        case RT_NONE: return "No replacement";
      }
      // Reached only for a reply type that is none of the four named ones.
      return "No replacement";
    case TM_WARN: return "Warning";
    case TM_ALERT: return "Alert";
    case TM_NONE: return "No replacement";
    case TM_TYPO: return "Typo";
  }
  // Reached only for a mode value outside the enum.
  return "";
}

uint32_t HintBackColour(eTextMode m, eReplaceType t, bool monochrome) {
  switch (m) {
    case TM_REPLACE:
    case TM_INCOMPLETE: return monochrome ? 0xFFFFFF : ByType(kTypeBack, t);
    // Swapped tables: for RT_CHORD the background is 0x000080 and the text (below) is 0xFFFF00.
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

}  // namespace vorn
