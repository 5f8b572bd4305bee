/*
 * Checks how resource names are resolved through a prefix and how a text is cut after a separator.
 * The prefix belongs to one shared helper instance, while the cutting functions are static and
 * need no setup.
 */
#include "data/resource_name_helper.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(ResourceNameHelperTest, TheEmptyPrefixResolvesEveryNameToItself) {
  ResourceNameHelper& helper = ResourceNameHelper::Instance();
  // The instance is shared by the whole process, so a prefix set elsewhere must be dropped first.
  helper.ResetPrefixes();
  EXPECT_EQ(helper.GetPrefix(), "");
  for (const char* name : {"", "stage_1", "data/fights"}) {
    EXPECT_TRUE(helper.HasPrefix(name)) << name;
    EXPECT_EQ(helper.ResolveName(name), name);
  }
}

TEST(ResourceNameHelperTest, TheTextAfterTheStageSeparator) {
  struct Case {
    const char* text;
    const char* after;
    size_t position;
  };
  // The first separator counts: in "a/b/c" it is at index 1, so the rest starts at 2. For "main/"
  // the position is 5, the length of the text; nothing would remain, so the whole text comes back.
  const Case cases[] = {
      {"plain", "plain", 0},  // no separator: the whole text
      {"main/", "main/", 5},  // ends with it: unchanged
      {"main/intro", "intro", 5},
      {"a/b/c", "b/c", 2},
      {"/lead", "lead", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResourceNameHelper::TextAfterSeparator(c.text), c.after) << c.text;
    EXPECT_EQ(ResourceNameHelper::PositionAfter(c.text, ResourceNameHelper::kStageSeparator), c.position) << c.text;
  }
  // The full length of the separator is added: found at 1 and two characters long, it gives 3.
  EXPECT_EQ(ResourceNameHelper::PositionAfter("a::b", "::"), 3u);
}

}  // namespace
}  // namespace riposte
