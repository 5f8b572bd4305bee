/*
 * Checks two small fight records: the look-up of a group's entry by name, and a body point that
 * holds its position three times.
 */
#include <gtest/gtest.h>

#include "fight/internal/ai/ai_entry_group.h"
#include "fight/internal/body/body_point_record.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

TEST(AiEntryGroupTest, TheFirstEntryOfANameAndOneLineForEachMiss) {
  AiEntryGroup group;
  group.name = "guards";
  group.entries = {{"parry"}, {"block"}, {"parry"}};
  // Compares addresses, since the name alone could not tell the first "parry" from the second.
  EXPECT_EQ(group.FindEntry("parry"), &group.entries[0]);
  EXPECT_EQ(group.FindEntry("block"), &group.entries[1]);
  engine::LogCapture log;
  EXPECT_EQ(group.FindEntry("throw"), nullptr);
  EXPECT_EQ(group.FindEntry(""), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  EXPECT_EQ(group.index, -1);
}

TEST(BodyPointRecordTest, ThreeOwnCopiesOfOnePointWithClearFlags) {
  BodyPointRecord zero("hand");
  EXPECT_EQ(zero.current.x, 0.0f);
  BodyPointRecord record("foot", Point3(1.0f, 2.0f, 3.0f));
  // Moves only one copy; the other two must keep the starting 1 and 3.
  record.current.x = 9.0f;
  EXPECT_EQ(record.previous.x, 1.0f);
  EXPECT_EQ(record.rest.z, 3.0f);
  EXPECT_FALSE(record.firstFlag || record.secondFlag);
  EXPECT_EQ(record.name, "foot");
}

}  // namespace
}  // namespace riposte
