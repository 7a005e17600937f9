/*
 * Keeps the text before the caret from the field's reports plus Vorn's own edits, so take-backs
 * can be measured in bytes and offers trimmed by the word already typed.
 */
#include "platform/wayland/CaretText.h"

#include <cctype>
#include <string_view>

namespace vorn {

void TCaretText::Reported(const std::string& text, uint32_t cursorBytes) {
  fBefore = text.substr(0, cursorBytes);
  fKnown = true;
}

std::optional<uint32_t> TCaretText::BytesOfLast(unsigned characters) const {
  size_t at = fBefore.size();
  // For "aé" (one byte, then two) and one character, at steps from 3 to 2, past the continuation
  // byte to 1, giving 2 bytes.
  for (unsigned i = 0; i < characters; ++i) {
    if (at == 0) return std::nullopt;
    // Back over continuation bytes to the start of the character.
    do --at;
    while (at > 0 && (static_cast<unsigned char>(fBefore[at]) & 0xC0) == 0x80);
  }
  return static_cast<uint32_t>(fBefore.size() - at);
}

std::string TCaretText::NotTyped(const std::string& offer) const {
  const size_t space = fBefore.find_last_of(" \t\n");
  const std::string_view word = std::string_view(fBefore).substr(space == std::string::npos ? 0 : space + 1);
  // With "say hel" before the caret and the offer "hello", the word is "hel" and "lo" is returned;
  // right after a space the word is empty and the whole offer is returned.
  if (word.empty() || word.size() > offer.size()) return offer;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(offer[i])))
      return offer;
  return offer.substr(word.size());
}

void TCaretText::Edited(uint32_t deletedBytes, const std::string& inserted) {
  // Deleting more than is known leaves it empty rather than wrapping.
  fBefore.resize(deletedBytes > fBefore.size() ? 0 : fBefore.size() - deletedBytes);
  fBefore += inserted;
}

}  // namespace vorn
