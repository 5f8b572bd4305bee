#include "foundation/text/app_version.h"

#include <gtest/gtest.h>

#include <optional>

namespace riposte {
namespace {

TEST(AppVersionTest, Parse) {
  struct Case {
    std::optional<std::string> text;
    const char* version;
  };
  // Empty pieces are skipped, so "1..2" reads as 1.2, and absent parts are zero. One bad piece, a
  // fifth piece or a part beyond 2147483647 zeroes the whole version, including the parts already
  // read.
  const Case cases[] = {
      {std::nullopt, "0.0.0.0"},
      {"", "0.0.0.0"},
      {"   ", "0.0.0.0"},
      {".", "0.0.0.0"},
      {"...", "0.0.0.0"},
      {"1", "1.0.0.0"},
      {"1.2", "1.2.0.0"},
      {" 1.2.3.4 ", "1.2.3.4"},
      {"1..2", "1.2.0.0"},
      {"1. 2", "1.2.0.0"},
      {"+3.-1", "3.-1.0.0"},
      {"1.2.3.4.5", "0.0.0.0"},
      {"1.2b", "0.0.0.0"},
      {"1.2.x", "0.0.0.0"},
      {"2147483648", "0.0.0.0"},
      {"1.2,5", "0.0.0.0"},
      {"2147483647.0.0.1", "2147483647.0.0.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppVersion::FromText(c.text).ToString(), c.version) << c.text.value_or("(none)");
  }
  AppVersion v(9, 9, 9, 9);
  v.Parse("bad");
  EXPECT_TRUE(v.IsZero(true));
  EXPECT_EQ(AppVersion(1, 2, 3, 4).ToShortText(), "1.2.3");
}

TEST(AppVersionTest, Comparisons) {
  const AppVersion v1234(1, 2, 3, 4), v1235(1, 2, 3, 5);
  EXPECT_TRUE(AppVersion::IsEqual(AppVersion::FromText("1.2"), AppVersion::FromText("1.2.0.0")));
  EXPECT_FALSE(AppVersion::IsEqual(v1234, v1235));
  EXPECT_TRUE(AppVersion::IsNotEqual(v1234, v1235));
  EXPECT_TRUE(AppVersion::IsSameRelease(v1234, v1235));
  EXPECT_TRUE(AppVersion::IsOlderRelease(AppVersion(1, 2, 3, 9), AppVersion(1, 2, 4, 0)));
  // Parts compare as numbers, 10 over 9; compared as text, "1.10" would come before "1.9".
  EXPECT_TRUE(AppVersion::IsNewerThanText(AppVersion(1, 10, 0, 0), "1.9"));
  EXPECT_TRUE(AppVersion::IsOlderThan(AppVersion(-1, 0, 0, 0), AppVersion::Zero()));
  EXPECT_TRUE(AppVersion::IsAtLeastText(AppVersion(1, 2, 0, 1), "1.2"));
  EXPECT_TRUE(AppVersion::IsAtMost(v1234, v1234));
  EXPECT_TRUE(AppVersion::IsNewerThanText(AppVersion(0, 0, 0, 1), "x.y"));
  EXPECT_FALSE(AppVersion::IsNewerThanText(AppVersion::Zero(), "x.y"));
  // A last argument of 0 makes these different versions equal; with 4 the fourth part decides.
  EXPECT_EQ(AppVersion::Compare(v1234, v1235, 0), 0);
  EXPECT_EQ(AppVersion::Compare(v1235, v1234, 4), 1);
  EXPECT_TRUE(v1234.Equals(&v1234));
  EXPECT_FALSE(v1234.Equals(nullptr));
  AppVersion copy = AppVersion::Copy(v1234);
  copy.SetRevision(0);
  EXPECT_EQ(copy.ToString(), "1.2.3.0");
  EXPECT_EQ(v1234.Revision(), 4);
  EXPECT_TRUE(copy.IsZero(false) == false && AppVersion(0, 0, 0, 7).IsZero(false));
}

}  // namespace
}  // namespace riposte
