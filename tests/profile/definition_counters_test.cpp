/*
 * Checks that counters changed through DefinitionCounters stay within the range of their loaded
 * definitions, and that an id without one leaves the profile untouched.
 */
#include "profile/internal/definition_counters.h"

#include <gtest/gtest.h>

#include <vector>

#include <pugixml.hpp>

#include "content/config/counter_table.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

TEST(DefinitionCountersTest, CountsStayWithinTheirDefinitionsRange) {
  pugi::xml_document config;
  ASSERT_TRUE(config.load_string("<c><counter name='keys' max='10'/><counter name='free'/></c>"));
  CounterDefList::Instance().Load(config.child("c"));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<User/>"));
  PlayerProfile profile(doc.child("User"));
  DefinitionCounters counters(profile);
  struct Case {
    const char* id;
    int32_t start, delta, result;
  };
  // The sum 8 + 5 = 13 is held at the maximum of 10, and 3 - 5 = -2 at 0; free has no maximum and
  // keeps 13.
  for (const Case& c : std::vector<Case>{{"keys", 8, 5, 10}, {"keys", 3, -5, 0}, {"free", 8, 5, 13}}) {
    ASSERT_TRUE(counters.Set(c.id, c.start));
    ASSERT_TRUE(counters.AddById(c.id, c.delta));
    EXPECT_EQ(counters.Get(c.id), c.result) << c.id << " " << c.start << "+" << c.delta;
  }
  EXPECT_FALSE(counters.AddById("unknown", 3)) << "an unknown id does nothing";
  EXPECT_EQ(counters.Get("unknown"), 0);
  EXPECT_FALSE(profile.HasCounter("unknown"));
  // The definition list is a singleton, so it is emptied for later tests.
  CounterDefList::Instance().Clear();
}

}  // namespace
}  // namespace riposte
