// The add-chord dialog: what it shows, what it checks, what it stores.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "WidgetTest.h"
#include "app/windows/Windows.h"
#include "app/windows/myChordDlg.h"

namespace vorn::test {
namespace {

// Fixture for the add-chord dialog: Enter drives one whole round of opening, typing and
// confirming, and Stored looks at the user's chord list afterwards, so each test checks both what
// the dialog showed and what it left behind.
class ChordDialog : public WidgetTest {
protected:
  // Opens the dialog, types chord (and value when given) as a person would,
  // presses Enter; returns what the dialog showed when it opened.
  struct Seen {
    // These are filled inside the modal steps before anything is typed, so value holds the
    // prefilled text and not what the test types afterwards.
    QString title, prompt, value, chordLabel;
    QPoint place;
    // showing is read while the dialog is open; the tests check ChordDialogShowing again after the
    // dialog has closed.
    bool showing = false, valueFocused = false, frameless = false, onTop = false;
  };
  // A null value leaves the prefilled text as it is, while an empty string clears the field and
  // leaves it empty; left and top are the place asked for, 300 and 200 unless given.
  Seen Enter(const std::string& prefilled, const char* value, const char* chord, int left = 300, int top = 200) {
    Seen seen;
    // The steps are registered before ExecuteChordDialog because that call runs the dialog modally
    // and returns only after it has closed; seen is captured by reference so the snapshot outlives
    // the lambda.
    WhenModal([&](QWidget* w) {
      seen = {w->windowTitle(), Child<QLabel>(w, "lblPrompt")->text(), Child<QLineEdit>(w, "edtValue")->text(),
              Child<QLabel>(w, "Label1")->text(), w->pos(), ChordDialogShowing(),
              w->focusWidget() == Child<QLineEdit>(w, "edtValue"),
              w->windowFlags().testFlag(Qt::FramelessWindowHint), w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
      // The field is cleared first so the typed keys replace the prefilled text instead of being
      // added to its end.
      if (value) {
        Child<QLineEdit>(w, "edtValue")->clear();
        QTest::keyClicks(Child<QLineEdit>(w, "edtValue"), value);
      }
      QTest::keyClicks(Child<QLineEdit>(w, "edtChord"), chord);
      // Return in the chord field is the confirm path for every case, accepted or refused, and
      // each case expects the dialog to be closed afterwards.
      QTest::keyClick(Child<QLineEdit>(w, "edtChord"), Qt::Key_Return);
    });
    ExecuteChordDialog(nullptr, prefilled, left, top, Replacer());
    return seen;
  }
  // Whole "chord|long form" lines are compared, so the same chord stored with another long form
  // does not count as stored.
  bool Stored(const std::string& line) {
    const auto chords = UserChords();
    return std::find(chords.begin(), chords.end(), line) != chords.end();
  }
};

TEST_F(ChordDialog, OpensPrefilledAtThePlaceGivenAndClosesAfterOK) {
  const Seen seen = Enter("elephant", nullptr, "ef+", 120, 140);
  EXPECT_EQ(seen.title, "Vorn Dictionary");
  EXPECT_EQ(seen.prompt, "Long form text:");
  EXPECT_EQ(seen.chordLabel, "Chord:");
  EXPECT_EQ(seen.value, "elephant");
  EXPECT_EQ(seen.place, QPoint(120, 140));
  EXPECT_TRUE(seen.showing);
  EXPECT_TRUE(seen.valueFocused);
  EXPECT_TRUE(seen.frameless);
  EXPECT_TRUE(seen.onTop);
  EXPECT_FALSE(ChordDialogShowing());
  // A stored chord brings no message of any kind.
  EXPECT_TRUE(fShell.messages.empty());
  EXPECT_TRUE(Stored("ef+|elephant"));
}

TEST_F(ChordDialog, RefusedEntriesShowOneWarningStoreNothingAndClose) {
  struct {
    const char* value;
    const char* chord;
    const char* warning;
  } cases[] = {
      {"", "", "No expansion was entered"},
      {"", "ef+", "No expansion was entered"},
      {"elephant", "", "No chord was entered"},
      {"elephant", "E+", "Chord contains a non-valid character"},
      {"elephant", "e1+", "Chord contains a non-valid character"},
      {"elephant", "e +", "Chord contains a non-valid character"},
      {"elephant", "a+", "'a+' is already a chord"},     // built-in
      {"elephant", "b+y", "'b+y' is already a chord"},   // the user's
  };
  // Each case clears the messages and takes a fresh copy of the list, so a warning or change from
  // one case cannot show up in the next.
  for (const auto& c : cases) {
    fShell.messages.clear();
    const auto before = UserChords();
    Enter("", c.value, c.chord);
    // ASSERT ends the test before messages[0] is read when there is not exactly one message.
    ASSERT_EQ(Texts(fShell.messages), std::vector<std::string>{c.warning}) << c.value << " / " << c.chord;
    EXPECT_EQ(fShell.messages[0].icon, TMsgIcon::Warning) << c.chord;
    EXPECT_EQ(UserChords(), before) << c.chord;
    EXPECT_FALSE(ChordDialogShowing());
  }
}

TEST_F(ChordDialog, UntypableChordIsStoredOnlyWhenTheUserSaysOK) {
  struct {
    int answer;
    bool stored;
  } cases[] = {{mrCancel, false}, {mrOK, true}};
  for (const auto& c : cases) {
    fShell.messages.clear();
    // The queued answer is the reply the shell gives to the one question the dialog asks.
    fShell.answers = {c.answer};
    Enter("", "fourteen", "fr+");  // f and r: one finger
    ASSERT_EQ(fShell.messages.size(), 1u);
    EXPECT_EQ(fShell.messages[0].text, "This chord is not easily typable. Use anyway?");
    EXPECT_EQ(fShell.messages[0].icon, TMsgIcon::Warning);
    EXPECT_EQ(fShell.messages[0].buttons, TMsgButtons::OKCancel);
    // Cancel leaves the list unchanged and OK stores the line, so the question comes before
    // anything is stored.
    EXPECT_EQ(Stored("fr+|fourteen"), c.stored);
  }
}

TEST_F(ChordDialog, EscapeClosesWithoutStoring) {
  const auto before = UserChords();
  WhenModal([](QWidget* w) {
    QTest::keyClicks(Child<QLineEdit>(w, "edtChord"), "ef+");
    // Escape goes to the dialog itself, not to the chord field.
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // The prefilled long form and the typed chord would together be a valid entry, so an unchanged
  // list shows that Escape, not a refusal, kept it from being stored.
  ExecuteChordDialog(nullptr, "elephant", 10, 10, Replacer());
  EXPECT_EQ(UserChords(), before);
  EXPECT_TRUE(fShell.messages.empty());
}

TEST_F(ChordDialog, StaysWhollyOnTheScreenNearAnEdge) {
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  // The place asked for is 10 pixels inside the bottom-right corner; the expected place sits 494
  // and 98 pixels in from the area's outer edges, so on an area whose right is 1919 and bottom
  // 1039 it is (1426, 942).
  const Seen seen = Enter("", "elephant", "ef+", area.right() - 10, area.bottom() - 10);
  EXPECT_EQ(seen.place, QPoint(area.right() + 1 - 494, area.bottom() + 1 - 98));
}

TEST(ChordText, OnlyTheNotationsCharacters) {
  // The empty string passes here, so the dialog's "No chord was entered" refusal comes from
  // another check; capitals, digits, space, '-', a two-byte UTF-8 letter and tab all fail.
  for (const char* ok : {"#'*+,./;^", "abcdefghijklmnopqrstuvwxyz", "a+k#+m", ""}) EXPECT_TRUE(IsValidChordText(ok)) << ok;
  for (const char* bad : {"A+", "a+1", "a +", "a+-", "a+\xc3\xa9", "a+\t"}) EXPECT_FALSE(IsValidChordText(bad)) << bad;
}

}  // namespace
}  // namespace vorn::test
