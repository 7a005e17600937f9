// The add-word dialog: what it shows, what it checks, what it stores.
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "WidgetTest.h"
#include "app/windows/Windows.h"

namespace vorn::test {
namespace {

// The fixture keeps what the dialog showed in members filled inside the modal steps, read after
// the dialog has closed.
class DictDialog : public WidgetTest {
protected:
  QWidget* seen = nullptr;
  QString prompt, value, title;
  QRect frame;
  // A null typed leaves the prefilled word; Return in the field always confirms.
  void Enter(const std::string& prefilled, const char* typed) {
    WhenModal([&](QWidget* w) {
      prompt = Child<QLabel>(w, "lblPrompt")->text();
      value = Child<QLineEdit>(w, "edtValue")->text();
      title = w->windowTitle();
      frame = w->geometry();
      if (typed) {
        Child<QLineEdit>(w, "edtValue")->clear();
        QTest::keyClicks(Child<QLineEdit>(w, "edtValue"), typed);
      }
      QTest::keyClick(Child<QLineEdit>(w, "edtValue"), Qt::Key_Return);
    });
    // The 5, 5 arguments do not set the place: the first test expects the frame centred on the
    // primary screen's available area.
    ExecuteDictDialog(nullptr, prefilled, Replacer(), 5, 5);
  }
};

TEST_F(DictDialog, OpensCentredWithTheWordAndItsPrompt) {
  Enter("vornish", nullptr);
  EXPECT_EQ(title, "Vorn Dictionary");
  EXPECT_EQ(prompt, "Enter a word to add to the dictionary");
  EXPECT_EQ(value, "vornish");
  EXPECT_EQ(frame.center(), QApplication::primaryScreen()->availableGeometry().center());
  EXPECT_FALSE(DictDialogShowing());
}

TEST_F(DictDialog, WholeWordsAreAddedOthersRefused) {
  struct {
    const char* word;
    const char* message;
    bool added;
  } cases[] = {
      {"don't", "'don't' added to the dictionary", true},
      {"well-known", "'well-known' added to the dictionary", true},
      {"two words", "Only whole words may be added to the dictionary", false},
      {"a.b", "Only whole words may be added to the dictionary", false},
      {"", "No word was entered", false},
      {"theory", "'theory' is already in the dictionary", false},  // a built-in word
      {"vorn", "'vorn' is already in the dictionary", false},      // the user's
  };
  // Only an added word is news; every refusal is a warning.
  for (const auto& c : cases) {
    fShell.messages.clear();
    // The file is read before and after each case, so any change to it can be seen.
    const std::string before = ConfigFile("MyDictionary.txt");
    Enter("", c.word);
    ASSERT_EQ(Texts(fShell.messages), std::vector<std::string>{c.message}) << c.word;
    EXPECT_EQ(fShell.messages[0].icon, c.added ? TMsgIcon::Information : TMsgIcon::Warning) << c.word;
    const std::string after = ConfigFile("MyDictionary.txt");
    // The search starts at the old file's length, so only text added after the old content counts
    // as the word.
    if (c.added)
      EXPECT_NE(after.find(c.word, before.size()), std::string::npos) << c.word;
    else
      EXPECT_EQ(after, before) << c.word;
  }
}

TEST_F(DictDialog, CancelAddsNothing) {
  const std::string before = ConfigFile("MyDictionary.txt");
  // Escape cancels, so the prefilled word is neither stored nor reported.
  WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  ExecuteDictDialog(nullptr, "vornish", Replacer(), 0, 0);
  EXPECT_EQ(ConfigFile("MyDictionary.txt"), before);
  EXPECT_TRUE(fShell.messages.empty());
}

}  // namespace
}  // namespace vorn::test
