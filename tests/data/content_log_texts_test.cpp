// The log text forms of the content tables' records: the placeholders filled in order, numbers
// in the invariant form, the record's id first.
#include "data/internal/content_log_texts.h"

#include <gtest/gtest.h>

#include <climits>

namespace riposte {
namespace {

namespace lt = content_log_texts;

TEST(ContentLogTextsTest, EachFormFillsItsPlaceholdersInOrder) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {lt::FormatFour("sword", 3, "pack", -1), "sword x3 of pack (-1)"},
      {lt::FormatFour("", INT64_MIN, "", INT64_MAX), " x-9223372036854775808 of  (9223372036854775807)"},
      {lt::ToText(ValueMapEntry{"ach", 5, -2}), "ach (5, -2)"},
      {lt::ToText(ClanLevelDef{3, 7, 4000000000u}), "3 (7, 4000000000)"},
      {lt::ToText(ClanPermissionDef{"kick", 2}), "kick=2"},
      // Braces in a value are kept as they are, not read as placeholders.
      {lt::ToText(ValueMapEntry{"{1}", 0, 0}), "{1} (0, 0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace riposte
