// The option pages in the window, and options.ini: written at exit only
// after a change, never losing what a damaged file still holds.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QFontMetrics>
#include <QLayout>
#include <QRegularExpression>
#include <fstream>
#include <set>
#include <vector>
#include <gtest/gtest.h>

#include "../windows/WidgetTest.h"
#include "FormFixture.h"
#include "common/AutostartEntry.h"
#include "common/FileUtil.h"

namespace vorn {
namespace {

// Searches the pages for a child with this name and type. A missing control throws with its name,
// so the test fails with a readable message rather than dereferencing null.
template <class W>
W& Control(TfrmVorn& form, const char* name) {
  W* w = form.pages().findChild<W*>(name);
  if (!w) throw std::runtime_error(std::string("no control ") + name);
  return *w;
}

// The temporary stream creates or truncates the file, and is flushed and closed at the end of the
// statement.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The Interface sheet is tab 2 (object name tsOpt1). Rows stack from y 5 with 5-pixel gaps, and
// editors start at x 186. Example: a 20-pixel check box row puts the font size row at y 30.
TEST(OptionPages, RowsFollowThePropertiesOnTheirPages) {
  TFormFixture f;
  QTabWidget& pages = f.form->pages();
  ASSERT_EQ(pages.tabText(2), "Interface");
  QWidget* interface = pages.widget(2);
  EXPECT_EQ(interface->objectName(), "tsOpt1");
  auto& profiling = Control<TQtCheckBox>(*f.form, "cbEnableProfilingOnStart");
  auto& fontSize = Control<TQtSpinEdit>(*f.form, "spFontSize");
  EXPECT_EQ(profiling.parentWidget(), interface);
  EXPECT_EQ(profiling.y(), 5);
  EXPECT_EQ(fontSize.y(), 5 + profiling.height() + 5);
  EXPECT_EQ(fontSize.x(), 186);
  EXPECT_EQ(profiling.Caption(), "Enable Profiling On Start");
  EXPECT_EQ(Control<QLabel>(*f.form, "lblFontSize").text(), "Font Size");
}

// The box is reread from the autostart entry each time the options are shown, so writing or
// removing the entry outside the window shows up on the next ShowOptions.
TEST(OptionPages, TheLogInBoxShowsTheEntryAsItIsWhenTheWindowOpens) {
  TFormFixture f;
  auto& box = Control<TQtCheckBox>(*f.form, "cbStartVornWhenILogIn");
  ASSERT_FALSE(box.Checked());
  const TAutostartEntry entry(f.config.path() + "autostart/vorn.desktop");
  entry.Write("/usr/bin/vorn");  // another program, or the desktop's own settings
  f.form->ShowOptions();
  EXPECT_TRUE(box.Checked());
  f.form->HideOptions();
  entry.Remove();
  f.form->ShowOptions();
  EXPECT_FALSE(box.Checked());
  EXPECT_FALSE(entry.Exists()) << "showing the box changes no file";
}

// Where a check box's box stands on its sheet, once its row is laid out.
int BoxLeft(TQtCheckBox& row, const QWidget& sheet) {
  // The layout is activated first so the box's geometry is final before it is measured.
  row.layout()->activate();
  // The box's origin is mapped into sheet coordinates so that rows nested at different depths can
  // be compared.
  return row.Box().mapTo(&sheet, QPoint(0, 0)).x();
}

// This builds a bare page container with no form. Every row is 190 wide, and one caption is far
// longer than that; each box must still sit in the first row's column.
TEST(OptionPages, CheckBoxesStandInOneColumnWhateverTheCaption) {
  QTabWidget pages;
  TQtPageContainer container(&pages);
  ITabSheet* sheet = container.InsertSheet(0);
  const char* captions[] = {"Fix Case", "Show Advanced Completion Hints",
                            "A Caption Far Longer Than Any Row Was Designed For", "Use Chords"};
  std::vector<TQtCheckBox*> rows;
  for (const char* caption : captions) {
    auto* row = static_cast<TQtCheckBox*>(sheet->AddCheckBox());
    row->setWidth(190);
    row->setCaption(caption);
    rows.push_back(row);
  }
  const QWidget& page = *pages.widget(0);
  const int column = BoxLeft(*rows[0], page);
  for (TQtCheckBox* row : rows) {
    SCOPED_TRACE(row->Caption().toStdString());
    EXPECT_EQ(BoxLeft(*row, page), column);
    const int captionRight = QFontMetrics(row->font()).horizontalAdvance(row->Caption());
    // The caption's advance in the row's font is its width in pixels, so the box's left edge must
    // start at or past the caption's end.
    EXPECT_GE(row->Box().x(), captionRight) << "the box covers its caption";
  }
}

// A set of at most one left edge per page means all check boxes line up; pages with no check boxes
// give an empty set and pass.
TEST(OptionPages, EveryPageHasItsCheckBoxesInOneColumn) {
  TFormFixture f;
  QTabWidget& pages = f.form->pages();
  for (int i = 0; i < pages.count(); ++i) {
    QWidget& page = *pages.widget(i);
    SCOPED_TRACE(pages.tabText(i).toStdString());
    std::set<int> columns;
    // By name: the rows' class has no meta-object of its own to find it by.
    for (QWidget* row : page.findChildren<QWidget*>(QRegularExpression("^cb"), Qt::FindDirectChildrenOnly))
      columns.insert(BoxLeft(*static_cast<TQtCheckBox*>(row), page));
    EXPECT_LE(columns.size(), 1u);
  }
}

// The mischords spin box is enabled exactly when UseChords is on. A click changes both at once,
// and a second click restores the starting state.
TEST(OptionPages, MischordsEditableOnlyWithChords) {
  TFormFixture f;
  auto& useChords = Control<TQtCheckBox>(*f.form, "cbUseChords");
  auto& mischords = Control<TQtSpinEdit>(*f.form, "spAllowedMischords");
  const bool before = f.form->settings().UseChords();
  EXPECT_EQ(mischords.isEnabled(), before);
  useChords.Box().click();
  EXPECT_EQ(f.form->settings().UseChords(), !before);
  EXPECT_EQ(mischords.isEnabled(), !before) << "applied at once";
  useChords.Box().click();
  EXPECT_EQ(mischords.isEnabled(), before);
}

// Each incomplete pattern keeps the parser's complaint in the row's error text, not in a dialog.
// The raw text is stored as typed, and a balanced pattern clears the error.
TEST(OptionPages, APasswordPatternIsCheckedAsItIsTypedBesideItsBox) {
  TFormFixture f;
  auto& pattern = Control<TQtEditBox>(*f.form, "editPasswordTitleRegex");
  for (const char* typed : {"(", "(b", "(ba"}) {  // key by key
    pattern.setText(typed);
    EXPECT_NE(pattern.Error().toStdString().find("missing closing parenthesis"), std::string::npos) << typed;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box per keystroke";
  }
  EXPECT_EQ(f.form->settings().PasswordTitleRegex(), "(ba") << "kept as typed";
  pattern.setText("(bank)");
  EXPECT_TRUE(pattern.Error().isEmpty());
}

// Typed text reaches the settings unclamped, as 300. Only losing focus clamps it to the limit of
// 255, and the clamped value is written back to the settings.
TEST(OptionPages, SpinEditTakesWhatIsTypedAndLimitsItWhenLeft) {
  TFormFixture f;
  auto& fontSize = Control<TQtSpinEdit>(*f.form, "spFontSize");
  fontSize.findChild<QLineEdit*>()->setText("300");  // the user types 300
  EXPECT_EQ(f.form->settings().FontSize(), 300);
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(&fontSize, &leave);
  EXPECT_EQ(fontSize.Value(), 255);
  EXPECT_EQ(f.form->settings().FontSize(), 255);
}

// Each kind of row with its handler set, and what a person does to it.
struct TRowCase {
  // The kind of row, for the trace when a check fails.
  const char* kind;
  // Adds a row of this kind to the sheet, hooks up the handler and returns an action that plays
  // the user's part.
  std::function<void()> (*attach)(ITabSheet& sheet, TControlEvent handler);
};

// Each action changes the value on every call (click, +1, append "x"), so the handler fires on
// each call, not only the first.
const TRowCase RowCases[] = {
    {"check box",
     [](ITabSheet& sheet, TControlEvent handler) -> std::function<void()> {
       auto* row = static_cast<TQtCheckBox*>(sheet.AddCheckBox());
       row->setOnClick(std::move(handler));
       return [row] { row->Box().click(); };
     }},
    {"spin edit",
     [](ITabSheet& sheet, TControlEvent handler) -> std::function<void()> {
       auto* row = static_cast<TQtSpinEdit*>(sheet.AddSpinEdit());
       row->setOnChange(std::move(handler));
       return [row] { row->setValue(row->Value() + 1); };
     }},
    {"edit box",
     [](ITabSheet& sheet, TControlEvent handler) -> std::function<void()> {
       auto* row = static_cast<TQtEditBox*>(sheet.AddEditBox());
       row->setOnChange(std::move(handler));
       return [row] { row->setText(row->Text() + "x"); };
     }},
};

// The handler throws only on its first call. WhenModal records the error dialog's title and closes
// it. The second act must still reach the handler, which brings the count to 2.
TEST(OptionPages, AnErrorInARowsHandlerIsReportedAndTheRowGoesOn) {
  for (const TRowCase& c : RowCases) {
    SCOPED_TRACE(c.kind);
    QTabWidget pages;
    TQtPageContainer container(&pages);
    int calls = 0;
    const auto act = c.attach(*container.InsertSheet(0), [&] {
      if (++calls == 1) throw std::runtime_error("the row's handler failed");
    });
    std::string report;
    test::WhenModal([&](QWidget* dialog) {
      report = dialog->windowTitle().toStdString();
      dialog->close();
    });
    act();
    EXPECT_EQ(report, "Vorn - application error");
    act();
    EXPECT_EQ(calls, 2) << "the row's handler no longer runs after its error";
  }
}

// Starting and stopping without a change leaves no options.ini behind.
TEST(OptionsFile, NotWrittenWithoutAChange) {
  TFormFixture f;
  f.Stop();
  EXPECT_FALSE(FileExists(f.OptionsPath()));
}

// A tick applies to the settings at once, but the file appears only when Stop runs.
TEST(OptionsFile, WrittenAtExitAfterATick) {
  TFormFixture f;
  Control<TQtCheckBox>(*f.form, "cbMonochrome").Box().click();
  EXPECT_TRUE(f.form->settings().Monochrome());
  EXPECT_FALSE(FileExists(f.OptionsPath())) << "saved at exit, not at once";
  f.Stop();
  const std::string saved = ReadFileBytes(f.OptionsPath());
  EXPECT_NE(saved.find("Monochrome=True"), std::string::npos) << saved;
}

struct TBadFileCase {
  const char* name;
  std::string content;
  const char* message;  // how the box begins
  bool monochromeRead;  // a value after the damage still counts
};

class DamagedOptionsFile : public ::testing::TestWithParam<TBadFileCase> {};

// The damaged file is written while the app is stopped, then the app starts again. The rfind(...,
// 0) == 0 test checks that the one message begins with the case's message, a space, a quote and
// the path. Since nothing changed, Stop must leave the bytes as they were.
TEST_P(DamagedOptionsFile, ReportedStartUpGoesOnFileKept) {
  const TBadFileCase& c = GetParam();
  TFormFixture f;
  f.Stop();
  WriteFile(f.OptionsPath(), c.content);
  f.shell.messages.clear();
  f.Start({});
  ASSERT_EQ(f.shell.messages.size(), 1u);
  EXPECT_EQ(f.shell.messages[0].text.rfind(c.message + std::string(" \"") + f.OptionsPath(), 0), 0u)
      << f.shell.messages[0].text;
  EXPECT_EQ(f.form->settings().Monochrome(), c.monochromeRead);
  f.Stop();
  EXPECT_EQ(ReadFileBytes(f.OptionsPath()), c.content) << "nothing changed, nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedOptionsFile,
    ::testing::Values(
        TBadFileCase{"integerNotANumber", "[Interface]\nFontSize=big\nMonochrome=True\n", "Corrupt configuration file", true},
        TBadFileCase{"notText", std::string("[Interface]\nMonochrome=True\n\0\0\0", 31), "Corrupt configuration file", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A change after a damaged load saves every value that was read: Monochrome and FixCase stay, the
// new tick is added, and the unreadable FontSize is written as 0.
TEST(OptionsFile, ChangeAfterDamageKeepsTheOtherSavedValues) {
  TFormFixture f;
  f.Stop();
  WriteFile(f.OptionsPath(), "[Interface]\nFontSize=big\nMonochrome=True\n[Advanced]\nFixCase=True\n");
  f.Start({});
  Control<TQtCheckBox>(*f.form, "cbHintAtBottomOfScreen").Box().click();
  f.Stop();
  const std::string saved = ReadFileBytes(f.OptionsPath());
  for (const char* line : {"Monochrome=True", "FixCase=True", "HintAtBottomOfScreen=True", "FontSize=0"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
}

// With no update feed there is exactly one message and the settings stay unchanged, so nothing is
// written at exit. Both labels report the unknown state.
TEST(UpdateCheck, WithoutAFeedNothingIsStored) {
  TFormFixture f;
  f.form->RunUpdateCheck(false);
  ASSERT_EQ(f.shell.messages.size(), 1u);
  EXPECT_EQ(f.shell.messages[0].text, NoUpdateSourceText);
  EXPECT_FALSE(f.form->settings().Changed());
  EXPECT_TRUE(f.form->latestLabel().text().contains("Latest version not known"));
  EXPECT_EQ(f.form->nextCheckLabel().text(), "Next version check scheduled today");
}

}  // namespace
}  // namespace vorn
