#include <gtest/gtest.h>

#include "common/Errors.h"
#include "common/Version.h"
#include "update/WebUpdate.h"

using namespace vorn;

namespace {

std::string Text(const TSimpleVersion& v) { return VersionToString(v); }

}  // namespace

TEST(Version, TextForms) {
  const std::pair<std::string, std::string> cases[] = {{"1.2.3.4", "1.2.3.4"},
                                                       {"0.0.0.0", "0.0.0.0"},
                                                       {"10.20.300.4000", "10.20.300.4000"},
                                                       {"-1.0.0.7", "-1.0.0.7"}};
  for (const auto& [text, back] : cases) EXPECT_EQ(Text(ParseVersionText(text)), back);
  const TSimpleVersion v = ParseVersionText("3.1.2.9");
  EXPECT_EQ(v.major, 3);
  EXPECT_EQ(v.minor, 1);
  EXPECT_EQ(v.patch, 2);
  EXPECT_EQ(v.build, 9);
}

TEST(Version, TextThatIsNoVersion) {
  for (const std::string text : {"1.2.3", "1", "1.2.3.4.5", "a.2.3.4", "1..3.4", "1.2.3.",
                                 " 1.2.3.4", "1.2.3.99999999999"}) {
    try {
      ParseVersionText(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ParseVersionText(""), EAssertion);
}

TEST(Version, RunningVersionIsTheProjectVersion) {
  EXPECT_EQ(Text(TWebUpdate::GetVersionFromExe()), GetVersionStr());
  EXPECT_EQ(TWebUpdate().CurVersionAsString(), GetVersionStr());
}

TEST(Version, Comparisons) {
  struct Case {
    std::string lhs, rhs;
    bool ignorePatch;
    int sign;
  };
  const Case cases[] = {
      {"3.1.0.5", "3.1.2.0", true, 0},
      {"3.1.0.5", "3.1.2.0", false, -1},
      {"3.1.2.0", "3.1.0.5", false, 1},
      {"3.1.2.1", "3.1.2.0", false, 1},
      {"3.1.2.0", "3.1.2.0", false, 0},
      {"3.0.9.9", "3.1.0.0", true, -1},
      {"4.0.0.0", "3.9.9.9", true, 1},
      {"2.9.0.0", "3.0.0.0", false, -1},
      {"-2147483648.0.0.0", "2147483647.0.0.0", true, -1},
  };
  for (const Case& c : cases) {
    const int d = TWebUpdate::CompareVersions(ParseVersionText(c.lhs), ParseVersionText(c.rhs),
                                              c.ignorePatch);
    EXPECT_EQ((d > 0) - (d < 0), c.sign) << c.lhs << " " << c.rhs << " " << c.ignorePatch;
  }
}
