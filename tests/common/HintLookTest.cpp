/*
 * Checks which title and which colour pair the hint window gets for each text mode and replace
 * type, with and without monochrome; each test walks a table of cases and tags a failure with the
 * mode and type that gave it.
 */
#include <gtest/gtest.h>

#include "common/HintLook.h"

using namespace vorn;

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

TEST(HintTexts, Colours) {
  struct Case { eTextMode m; eReplaceType t; bool mono; uint32_t back, text; };
  // In colour, TM_TIP swaps TM_REPLACE's pair: completion is black on 0xC0DCC0 as a replacement
  // and 0xC0DCC0 on black as a tip. RT_NONE gives white on white. In monochrome, replace and tip
  // fall to black and white, while warn, alert and typo keep their colours.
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
