/*
 * Sends text to the focused field. Ordinary characters gather into runs that are committed as
 * text, and the control characters in KeyChars are forwarded as key presses. Backspaces are
 * counted and applied as one deletion just before the next character, so every run is committed
 * before a key or a deletion and the order of the text holds.
 */
#include "platform/ibus/IBusTextOutput.h"

#include <ibus.h>

#include <utility>

#include "common/Utf8.h"

namespace vorn {

namespace {

struct TKeyOfChar {
  char32_t c;
  uint32_t keyval;
  uint32_t evdevCode;
};

// Characters an application takes as keys rather than as text.
constexpr TKeyOfChar KeyChars[] = {
    {'\b', IBUS_KEY_BackSpace, 14}, {'\t', IBUS_KEY_Tab, 15},    {'\r', IBUS_KEY_Return, 28},
    {'\n', IBUS_KEY_Return, 28},    {27, IBUS_KEY_Escape, 1},
};

const TKeyOfChar* KeyOf(char32_t c) {
  for (const TKeyOfChar& k : KeyChars)
    if (k.c == c) return &k;
  return nullptr;
}

}  // namespace

void TIBusTextOutput::DeleteBeforeCaret(unsigned characters) {
  if (characters == 0) return;
  if (fField.DeletesBeforeCaret()) return fField.DeleteBeforeCaret(characters);
  const TKeyOfChar* backspace = KeyOf('\b');
  // For example, 3 characters give three forwarded BackSpace presses, each with its release.
  for (unsigned i = 0; i < characters; ++i) fField.ForwardKey(backspace->keyval, backspace->evdevCode);
}

std::string TIBusTextOutput::SendInputText(const std::string& text, bool) {
  if (!fField.Reachable()) return text;
  std::string run;
  unsigned backspaces = 0;
  ForEachCodePoint(text, [&](char32_t c) {
    if (c == '\b') {
      if (!run.empty()) fField.Commit(std::exchange(run, {}));
      ++backspaces;
      return;
    }
    // Tracing "ab\b\bc": "ab" is committed at the first \b, the count reaches 2, and "c" deletes
    // two characters before starting a new run.
    DeleteBeforeCaret(std::exchange(backspaces, 0));
    if (const TKeyOfChar* key = KeyOf(c)) {
      if (!run.empty()) fField.Commit(std::exchange(run, {}));
      fField.ForwardKey(key->keyval, key->evdevCode);
    } else {
      AppendUtf8(run, c);
    }
  });
  DeleteBeforeCaret(backspaces);
  if (!run.empty()) fField.Commit(run);
  return "";
}

}  // namespace vorn
