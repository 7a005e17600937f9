/*
 * Tests the running-text helpers. ReadRunningText folds blanks, tabs and line ends into single
 * blanks and trims both ends. WordsOf splits text into letter words, keeping apostrophes inside a
 * word, and gives each word its byte offset, whether it starts a sentence and whether it touches a
 * digit.
 */
#include <gtest/gtest.h>

#include "RunningText.h"
#include "session/TempDir.h"

namespace vorn {
namespace {

TEST(RunningText, BlanksAndLineEndsReadAsOneBlank) {
  TTempDir dir;
  EXPECT_EQ(ReadRunningText(dir.write("t.txt", "  One line.\r\nTwo\t lines.\n\nEnd.\n")), "One line. Two lines. End.");
}

TEST(RunningText, WordsAreLettersWithApostrophesBetween) {
  const std::vector<TTextWord> words = WordsOf("\"It's 29 o'clock,\" he said. (Yes) rock'n' -roll! 'quoted'");
  std::vector<std::string> got;
  std::vector<bool> starts;
  for (const TTextWord& w : words) {
    got.push_back(w.word);
    starts.push_back(w.sentenceStart);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"It's", "o'clock", "he", "said", "Yes", "rock'n", "roll", "quoted"}));
  EXPECT_EQ(starts, (std::vector<bool>{true, false, false, false, true, false, false, true}));
  // The offset of "o'clock" counts the quote, It's, a blank, 29 and a blank: 1 + 4 + 1 + 2 + 1 =
  // 9.
  EXPECT_EQ(words[1].start, std::string("\"It's 29 ").size());
}

TEST(RunningText, LettersTouchingADigitAreMarked) {
  std::vector<std::string> touching;
  for (const TTextWord& w : WordsOf("the 5th x86 port of i386, 2nd-best; Linux 2.0 and x"))
    if (w.touchesDigit) touching.push_back(w.word);
  // 5th, x86, i386 and 2nd give th, x, i and nd. Linux and the closing x touch no digit.
  EXPECT_EQ(touching, (std::vector<std::string>{"th", "x", "i", "nd"}));
}

}  // namespace
}  // namespace vorn
