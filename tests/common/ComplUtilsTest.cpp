/*
 * Tests the ComplUtils front-end helpers against a THeadlessShell, which records every message box
 * and open request and replays scripted answers. The areas covered are message-box kinds, hint
 * titles and colours chosen by text mode and replace type, opening the custom dictionary and the
 * quick-start guide, the version string, and the UTF-8 text helpers. The OpenFiles fixture points
 * XDG_CONFIG_HOME at a fresh temporary folder and puts the old value back afterwards, so the Vorn
 * config folder these tests build or look for sits inside that temporary folder. Message texts are
 * compared whole, including their "\n\r" breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "HeadlessShell.h"
#include "TempDir.h"
#include "common/ComplUtils.h"
#include "common/Errors.h"
#include "common/FileUtil.h"
#include "common/VornCommon.h"

using namespace vorn;

// shell.answers holds one reply, so only the first box returns mrCancel. The later boxes return
// mrOK or mrYes, as the expectations show. Kind 1 shows OK/Cancel, the default kind shows OK, and
// kind 4 with a caption shows Yes/No.
TEST(MessageBoxes, GoThroughTheShellWithIconAndButtons) {
  THeadlessShell shell;
  shell.answers = {mrCancel};
  EXPECT_EQ(WarnBox("Sure?", "", 1), mrCancel);
  EXPECT_EQ(WarnBox("Careful"), mrOK);
  EXPECT_EQ(WarnBox("Replace it?", "Vorn chords", 4), mrYes);
  InfoBox("Saved");
  EXPECT_EQ(ErrorBox("Broken"), mrOK);
  ASSERT_EQ(shell.messages.size(), 5u);
  const struct { std::string text, caption; TMsgIcon icon; TMsgButtons buttons; } expected[] = {
      {"Sure?", "", TMsgIcon::Warning, TMsgButtons::OKCancel},
      {"Careful", "", TMsgIcon::Warning, TMsgButtons::OK},
      {"Replace it?", "Vorn chords", TMsgIcon::Warning, TMsgButtons::YesNo},
      {"Saved", "", TMsgIcon::Information, TMsgButtons::OK},
      {"Broken", "", TMsgIcon::Error, TMsgButtons::OK},
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shell.messages[i].text, expected[i].text);
    EXPECT_EQ(shell.messages[i].caption, expected[i].caption);
    EXPECT_EQ(shell.messages[i].icon, expected[i].icon) << i;
    EXPECT_EQ(shell.messages[i].buttons, expected[i].buttons) << i;
  }
}

// Kinds 2 and 7, and kind 4 without a caption, throw EAssertion before anything is shown, which is
// why messages stays empty.
TEST(MessageBoxes, UnknownKindsAreInternalErrors) {
  THeadlessShell shell;
  EXPECT_THROW(WarnBox("x", "", 2), EAssertion);
  EXPECT_THROW(WarnBox("x", "", 4), EAssertion);  // Yes/No only with a caption
  EXPECT_THROW(WarnBox("x", "Caption", 7), EAssertion);
  EXPECT_TRUE(shell.messages.empty());
}

// TM_REPLACE's title depends on the replace type: RT_SEQ gives "Insert" and the other types give
// "Replace". TM_TIP names the kind that was missed. TM_TIP with RT_NONE, and TM_NONE with any
// type, both give "No replacement".
TEST(HintTexts, Titles) {
  const struct { eTextMode m; eReplaceType t; const char* title; } cases[] = {
      {TM_REPLACE, RT_SEQ, "Press Space to Insert"},     {TM_REPLACE, RT_COMPL, "Press Space to Replace"},
      {TM_REPLACE, RT_CHORD, "Press Space to Replace"},  {TM_INCOMPLETE, RT_CHORD, "Press more keys"},
      {TM_TIP, RT_COMPL, "Missed Completion"},           {TM_TIP, RT_SEQ, "Missed Predictive Text"},
      {TM_TIP, RT_CHORD, "Missed Chord"},                {TM_TIP, RT_NONE, "No replacement"},
      {TM_WARN, RT_COMPL, "Warning"},                    {TM_ALERT, RT_SEQ, "Alert"},
      {TM_NONE, RT_CHORD, "No replacement"},             {TM_TYPO, RT_NONE, "Typo"},
  };
  for (const auto& c : cases) EXPECT_EQ(HintTitle(c.m, c.t), c.title) << c.m << "," << c.t;
}

// Each TM_TIP pair is its TM_REPLACE pair swapped; for example, RT_COMPL uses 0xC0DCC0 on 0x000000
// for TM_REPLACE and 0x000000 on 0xC0DCC0 for TM_TIP. The mono flag changes the chord pairs but
// leaves TM_WARN's pair the same.
TEST(HintTexts, Colours) {
  struct Case { eTextMode m; eReplaceType t; bool mono; uint32_t back, text; };
  const Case cases[] = {
      {TM_REPLACE, RT_COMPL, false, 0xC0DCC0, 0x000000},   {TM_REPLACE, RT_SEQ, false, 0xC0C0C0, 0x000000},
      {TM_INCOMPLETE, RT_CHORD, false, 0xFFFF00, 0x000080}, {TM_REPLACE, RT_NONE, false, 0xFFFFFF, 0xFFFFFF},
      {TM_REPLACE, RT_CHORD, true, 0xFFFFFF, 0x000000},    {TM_TIP, RT_COMPL, false, 0x000000, 0xC0DCC0},
      {TM_TIP, RT_SEQ, false, 0x000000, 0xC0C0C0},         {TM_TIP, RT_CHORD, false, 0x000080, 0xFFFF00},
      {TM_TIP, RT_NONE, false, 0xFFFFFF, 0xFFFFFF},        {TM_TIP, RT_CHORD, true, 0x000000, 0xFFFFFF},
      {TM_WARN, RT_NONE, false, 0x0000FF, 0xFFFFFF},       {TM_WARN, RT_NONE, true, 0x0000FF, 0xFFFFFF},
      {TM_ALERT, RT_COMPL, true, 0xFF0000, 0xFFFFFF},      {TM_NONE, RT_SEQ, false, 0xC0C0C0, 0x000000},
      {TM_TYPO, RT_CHORD, true, 0xC0C0C0, 0x8B0000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HintBackColour(c.m, c.t, c.mono), c.back) << c.m << "," << c.t << "," << c.mono;
    EXPECT_EQ(HintTextColour(c.m, c.t, c.mono), c.text) << c.m << "," << c.t << "," << c.mono;
  }
}

namespace {

class OpenFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // getenv's pointer is copied into the optional before setenv runs, because setenv may
    // invalidate the memory that pointer refers to.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedXdg = old;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  }
  void TearDown() override {
    // When there was no old value the variable is unset rather than set to empty, so later tests
    // still take the default config base.
    if (savedXdg) setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  TTempDir config;
  THeadlessShell shell;
  std::optional<std::string> savedXdg;
};

}  // namespace

// ensure_config_dir creates MyDictionary.txt so that opening it can succeed. The shell records one
// open request, with the Vorn folder as its working directory, followed by an information box.
TEST_F(OpenFiles, MyDictionaryOpensAndAsksForARestart) {
  ensure_config_dir();
  EXPECT_TRUE(OpenMyDictionary());
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].path, config.path() + "Vorn/MyDictionary.txt");
  EXPECT_EQ(shell.opened[0].workDir, config.path() + "Vorn/");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Restart Vorn after manually changing the custom dictionary");
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Information);
}

// ensure_config_dir is not called, so the file is missing. The result is false, nothing is opened,
// and an error box names the full path.
TEST_F(OpenFiles, MissingDictionaryShowsTheErrorWithoutOpening) {
  EXPECT_FALSE(OpenMyDictionary());
  EXPECT_TRUE(shell.opened.empty());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "The custom dictionary at '" + config.path() +
                                        "Vorn/MyDictionary.txt' can not be opened.\n\rPlease check that you have a "
                                        "default text editor installed, and reinstall Vorn.");
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Error);
}

// The file exists but the shell reports that the desktop failed to open it; that still returns
// false and shows an error box.
TEST_F(OpenFiles, DictionaryTheDesktopCannotOpenShowsTheError) {
  ensure_config_dir();
  shell.openSucceeds = false;
  EXPECT_FALSE(OpenMyDictionary());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].icon, TMsgIcon::Error);
}

TEST_F(OpenFiles, MissingQuickStartShowsTheError) {
  // The flag chooses the "-en" guide file. Both variants are expected to fail to open here, each
  // showing its own path.
  for (bool world : {false, true}) {
    shell.messages.clear();
    EXPECT_FALSE(OpenQuickStart(world));
    const std::string path = get_exe_dir() + "docs/" + (world ? "VornQuickStart-en.html" : "VornQuickStart.html");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              "The Quick Start Guide at '" + path + "' can not be opened.\n\rPlease reinstall Vorn.");
  }
  EXPECT_TRUE(shell.opened.empty());
}

TEST(Version, TheProjectVersionSetInCMake) {
  // The one place the version is written is the top-level build file.
  const std::string cmake = ReadFileBytes(std::string(VORN_FIXTURES) + "../../CMakeLists.txt");
  const auto at = cmake.find("project(Vorn VERSION ");
  ASSERT_NE(at, std::string::npos);
  const size_t start = at + 21;
  std::string declared = cmake.substr(start, cmake.find_first_of(" )", start) - start);
  while (std::count(declared.begin(), declared.end(), '.') < 3) declared += ".0";
  EXPECT_EQ(GetVersionStr(), declared);
}

TEST(TextHelpers, ToggleCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"hELLO", "Hello"},
      {"Hello World 42!", "hELLO wORLD 42!"},
      {"\xC3\x89T\xC3\xA9", "\xC3\xA9t\xC3\x89"},   // ÉTé -> étÉ
      {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\x98\xD0\xA0"},  // Мир -> мИР
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},
      {"", ""},
  };
  // In the non-ASCII cases each multi-byte letter flips just as the ASCII ones do. In the last
  // case the two-byte sequence stays as it is while the ASCII letters around it flip.
  for (const auto& [in, out] : cases) EXPECT_EQ(ToggleCase(in), out) << in;
}

TEST(TextHelpers, CommonPrefixLenCountsCharacters) {
  // "helo" and "hello " share "hel", so the result is 3. The comparison is case-sensitive, so
  // "the" and "The" share 0.
  EXPECT_EQ(CommonPrefixLen("helo", "hello "), 3);
  EXPECT_EQ(CommonPrefixLen("the", "The"), 0);
  // The result is counted in characters rather than bytes: the strings share a two-byte letter and
  // 't', then differ only in the second byte of their last character, so the result is 2.
  EXPECT_EQ(CommonPrefixLen("\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA8"), 2);
  EXPECT_EQ(CommonPrefixLen("abc", "abc"), 3);
}

TEST(TextHelpers, IsWholeWord) {
  // The empty string passes, and so do letters, digits, an inner apostrophe and an inner hyphen.
  // Blanks, punctuation, a tab, '_', '~', the DEL byte and the listed non-ASCII symbols all fail.
  for (const char* ok : {"", "don't", "well-known", "Zo\xC3\xAB", "\xC3\x80\xC3\xBF", "abc123", "\xCE\xBB\xCF\x8C"})
    EXPECT_TRUE(IsWholeWord(ok)) << ok;
  for (const char* bad : {"two words", "a.b", "x!", "tab\there", "\xC3\xB7", "\xC2\xBF" "que", "a_b", "~", "q\x7F"})
    EXPECT_FALSE(IsWholeWord(bad)) << bad;
}

// what() joins the message and the unit with the unit in parentheses. className() reports
// "EAssertionFailed" even though the caught type is EAssertion.
TEST(Errors, AssertFailCarriesMessageAndUnit) {
  try {
    AssertFail("Assertion failure", "VornCommon");
    FAIL();
  } catch (const EAssertion& e) {
    EXPECT_EQ(e.message(), "Assertion failure");
    EXPECT_EQ(e.unit(), "VornCommon");
    EXPECT_STREQ(e.what(), "Assertion failure (VornCommon)");
    EXPECT_STREQ(e.className(), "EAssertionFailed");
  }
}
