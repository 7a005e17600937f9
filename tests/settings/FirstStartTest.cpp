/*
 * Checks that SetFirstStartValues turns on chords, completion, predictive text and case fixing
 * with font size 10, without marking anything changed. It also checks that reading the options
 * file keeps those values when the file is missing.
 */
#include <gtest/gtest.h>

#include "session/TempDir.h"
#include "settings/FirstStart.h"

namespace vorn {
namespace {

TEST(FirstStart, TurnsTheFeaturesOnAndAFileStillWins) {
  TVornSettings fresh;
  SetFirstStartValues(fresh);
  EXPECT_TRUE(fresh.UseChords());
  EXPECT_TRUE(fresh.CompletionEnabled());
  EXPECT_TRUE(fresh.PredictiveTextEnabled());
  EXPECT_TRUE(fresh.FixCase());
  EXPECT_EQ(fresh.FontSize(), 10);
  EXPECT_FALSE(fresh.Changed()) << "nothing is written until the user changes something";

  // Without a file the first-start values stay; a file overrides them.
  TTempDir dir;
  fresh.ReadSettingsState(dir.file("options.ini"));
  EXPECT_TRUE(fresh.UseChords());
  TVornSettings saved;
  SetFirstStartValues(saved);
  // The file sets only UseChords, with CRLF endings. CompletionEnabled keeps its first-start
  // value, so keys absent from the file are not reset.
  saved.ReadSettingsState(dir.write("options.ini", "[Chords]\r\nUseChords=False\r\n"));
  EXPECT_FALSE(saved.UseChords());
  EXPECT_TRUE(saved.CompletionEnabled());
}

}  // namespace
}  // namespace vorn
