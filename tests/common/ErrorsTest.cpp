/*
 * AssertFail must throw an EAssertion whose message, unit, what() text and className() all reflect
 * the arguments it was given.
 */
#include <gtest/gtest.h>

#include "common/Errors.h"

using namespace vorn;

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
