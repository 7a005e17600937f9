#include <gtest/gtest.h>

#include "common/Errors.h"
#include "common/FileUtil.h"
#include "update/DayNumbers.h"
#include "update/PadFile.h"

using namespace vorn;

namespace {

std::string Fixture(const std::string& name) {
  return ReadFileBytes(std::string(VORN_FIXTURES) + "update/" + name);
}

}  // namespace

TEST(PadFile, GoodFile) {
  const TPadInfo pad = ParsePad(Fixture("good.xml"));
  EXPECT_TRUE(pad.integersGood);
  EXPECT_EQ(VersionToString(pad.version), "3.1.2.0");
  EXPECT_EQ(pad.downloadUrl, "https://example.org/download/VornSetup.zip");
  EXPECT_EQ(pad.releaseDate, 45366);  // 15 March 2024
}

TEST(PadFile, BadIntegerStillReadsTheRest) {
  const TPadInfo pad = ParsePad(Fixture("bad_integer.xml"));
  EXPECT_FALSE(pad.integersGood);
  EXPECT_EQ(VersionToString(pad.version), "0.0.0.0");
  EXPECT_EQ(pad.downloadUrl, "https://example.org/download/VornSetup.zip");
  EXPECT_EQ(pad.releaseDate, 45366);
}

TEST(PadFile, TextThatIsNoPadFileIsAClearError) {
  const std::pair<std::string, std::string> cases[] = {
      {Fixture("malformed.xml"), "The PAD file is not well-formed XML"},
      {"", "The PAD file is not well-formed XML"},
      {"<html><body>Not Found</body></html>",
       "The PAD file has no element /XML_DIZ_INFO/Program_Info/Program_Version_Major"},
      {Fixture("missing_element.xml"),
       "The PAD file has no element /XML_DIZ_INFO/Program_Info/Program_Version_Build"},
      {Fixture("invalid_date.xml"),
       "The PAD file gives an invalid release date: year 2023, month 2, day 29"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParsePad(text);
      ADD_FAILURE() << message;
    } catch (const EDataErr& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST(DayNumbers, CountedFromThirtiethDecember1899) {
  struct Case {
    int y, m, d;
    bool ok;
    int32_t day;
  };
  const Case cases[] = {
      {1899, 12, 30, true, 0},    {1899, 12, 31, true, 1},    {1970, 1, 1, true, 25569},
      {2000, 2, 29, true, 36585}, {2024, 3, 15, true, 45366}, {1900, 2, 29, false, 0},
      {2023, 2, 29, false, 0},    {2024, 13, 1, false, 0},    {2024, 4, 31, false, 0},
      {0, 1, 1, false, 0},        {10000, 1, 1, false, 0},    {2024, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    int32_t day = -7;
    EXPECT_EQ(TryEncodeDate(c.y, c.m, c.d, day), c.ok) << c.y << "-" << c.m << "-" << c.d;
    if (c.ok) {
      EXPECT_EQ(day, c.day) << c.y << "-" << c.m << "-" << c.d;
    }
  }
  EXPECT_EQ(WholeDaysBetween(45366.75, 45336), 30);
  EXPECT_EQ(WholeDaysBetween(45366.75, 45337), 29);
  EXPECT_EQ(WholeDaysBetween(45366.5, 45367), 0);  // cut toward zero
  const double now = DateTimeNow();
  EXPECT_GT(now, 45000);  // after 2023
}
