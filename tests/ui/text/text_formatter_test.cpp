/*
 * Checks how TextFormatter writes a number of seconds as a duration and how it marks special
 * characters in a text. The duration cases start from Units, which sets the separator, the unit
 * letters and the limit of parts, and then change single switches.
 */
#include "ui/text/text_formatter.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

DurationFormat Units(int32_t maxParts) {
  DurationFormat f;
  f.separator = " ";
  f.daysUnit = "d";
  f.hoursUnit = "h";
  f.minutesUnit = "m";
  f.secondsUnit = "s";
  f.maxParts = maxParts;
  return f;
}

TEST(TextFormatterTest, DurationsShowTheirParts) {
  struct Case {
    const char* name;
    int64_t seconds;
    DurationFormat format;
    const char* text;
  };
  DurationFormat all = Units(2);
  all.showDays = true;
  DurationFormat forced = Units(3);
  forced.alwaysShowHours = true;
  DurationFormat padded = Units(3);
  padded.minutesPlain = false;
  padded.secondsPlain = false;
  DurationFormat noDays = Units(4);
  DurationFormat daysNoSeparator = Units(4);
  daysNoSeparator.showDays = true;
  daysNoSeparator.separatorAfterDays = false;
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Without days the whole day is dropped and
  // not turned into 24 more hours, so the text is "1h 1m 1s".
  const Case cases[] = {
      {"three parts", 3725, Units(3), "1h 2m 5s"},
      {"under an hour", 59, Units(3), "0m 59s"},
      {"forced hours", 59, forced, "0h 0m 59s"},
      {"at most two", 90061, all, "1d 1h"},
      {"hours without days", 90061, noDays, "1h 1m 1s"},
      {"no separator after days", 90061, daysNoSeparator, "1d1h 1m 1s"},
      {"two digits", 65, padded, "01m 05s"},
      {"no parts", 3725, Units(-1), ""},
      {"zero parts", 3725, Units(0), ""},
      {"negative", -61, Units(3), "-1m -1s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFormatter::FormatDuration(c.seconds, c.format), c.text) << c.name;
  }
}

TEST(TextFormatterTest, FormatProtectsSpecialCharactersAndCountsThem) {
  // Format writes the count through this reference. The test leaves the form of the marking open
  // and asks only that the text changes and something is counted.
  int32_t count = 0;
  const std::string plain = TextFormatter::Format("plain", count);
  EXPECT_EQ(plain, "plain");
  EXPECT_EQ(count, 0);
  const std::string marked = TextFormatter::Format("a?b[c]", count);
  EXPECT_NE(marked, "a?b[c]");
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace riposte
