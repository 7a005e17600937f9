// The text before the field's caret as Vorn last knows it: what the field
// reported with its last done, with Vorn's own commits since applied. Takes
// back are counted in characters by the engine and in bytes by the protocol.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

class TCaretText {
public:
  // The field's report: its text and the caret's byte offset; a field that
  // reports none (a terminal) leaves it unknown.
  void Reported(const std::string& text, uint32_t cursorBytes);
  void Forget() { fKnown = false; fBefore.clear(); }
  bool Known() const { return fKnown; }
  // The bytes of the last characters before the caret; none when fewer are known.
  std::optional<uint32_t> BytesOfLast(unsigned characters) const;
  // The part of an offer not typed yet: without the word before the caret
  // where the offer begins with it (letters compared without case).
  std::string NotTyped(const std::string& offer) const;
  // A commit Vorn made: bytes deleted, then text inserted.
  void Edited(uint32_t deletedBytes, const std::string& inserted);

private:
  std::string fBefore;
  bool fKnown = false;
};

}  // namespace vorn
