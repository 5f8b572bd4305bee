/*
 * Checks how progress records and entry states read an XML element and write back to it. A record
 * is built over a node of the fixture's document, fills in missing counters there, and its setters
 * change the node's attributes, so the tests look at both the getters and the attribute text.
 * Saved values are proved by building a second object over the same node, while the streak and the
 * elapsed times belong to the object alone. Reseeding also takes the time from the shared game
 * clock.
 */
#include "profile/progress_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <string>
#include <vector>

#include "profile/game_data.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class ProgressRecordTest : public engine::testing::EngineTest {
 protected:
  // The clock set through GameData is static state, so it is reset here together with the save
  // scheduler, before the base fixture shuts down.
  void TearDown() override {
    GameData::Reset();
    SaveScheduler::ResetForTests();
    engine::testing::EngineTest::TearDown();
  }
  // Parses into the one document of the fixture and returns a handle into it. A second call frees
  // the earlier nodes, so a record made from an earlier element must not be used after it.
  pugi::xml_node Element(const char* xml) {
    document.reset();
    document.load_string(xml);
    return document.first_child();
  }
  pugi::xml_document document;
};

TEST_F(ProgressRecordTest, ARecordWithOnlyAKeyGainsItsCountersButNoSeeds) {
  pugi::xml_node element = Element(R"(<record name="a|b|"/>)");
  ProgressRecord record(element);
  EXPECT_EQ(record.GetKeyText(), "a|b|");
  EXPECT_EQ(record.GetKeySecond(), "b");
  EXPECT_STREQ(element.attribute(ProgressRecord::kExtraAttribute).value(), ProgressRecord::kDefaultExtraText);
  // Read from the element and not through the getters, to show that the constructor itself writes
  // the zeros into the XML.
  for (const char* name : {ProgressRecord::kOpenAttribute, ProgressRecord::kCompleteAttribute,
                           ProgressRecord::kModeOpenAttribute, ProgressRecord::kModeCompleteAttribute,
                           ProgressRecord::kTallyAttribute, ProgressRecord::kSpareAttribute,
                           ProgressRecord::kFirstTimeAttribute, ProgressRecord::kSecondTimeAttribute,
                           ProgressRecord::kLevelAttribute}) {
    EXPECT_STREQ(element.attribute(name).value(), "0") << name;
  }
  // Seeds are left out of the filling in, because a present attribute is what tells a seeded
  // record from a new one.
  EXPECT_FALSE(element.attribute(ProgressRecord::kSeedAAttribute));
  EXPECT_FALSE(element.attribute(ProgressRecord::kSeedBAttribute));
  EXPECT_FALSE(record.HasSeeds());
  // The first elapsed time starts at -1, meaning unknown, but the second starts at 0, which counts
  // as fresh.
  EXPECT_EQ(record.GetFirstElapsed(), -1);
  EXPECT_EQ(record.GetSecondElapsed(), 0);

  // An element without any key gets the default one; text that is not a number reads as 0.
  ProgressRecord bare(Element(R"(<record opened="x" seedA="7"/>)"));
  EXPECT_EQ(bare.GetKeyText(), ProgressRecord::kDefaultKeyText);
  EXPECT_EQ(bare.GetOpenCount(), 0);
  // Seed A alone is enough to count as seeded.
  EXPECT_TRUE(bare.HasSeeds());
}

TEST_F(ProgressRecordTest, MarksCountAndTheStreakStartsOverOnOpening) {
  pugi::xml_node element = Element(R"(<record name="k" opened="4" completed="1"/>)");
  ProgressRecord record(element);
  // One completion was saved, so three more make 4 in total, while the streak counts just the
  // three made by this object.
  for (int i = 0; i < 3; ++i) record.MarkCompleted();
  EXPECT_EQ(record.GetCompleteStreak(), 3);
  record.MarkOpened();
  EXPECT_EQ(record.GetCompleteStreak(), 0);
  EXPECT_EQ(record.GetCompleteCount(), 4);
  EXPECT_EQ(record.GetOpenCount(), 5);
  EXPECT_STREQ(element.attribute(ProgressRecord::kCompleteAttribute).value(), "4");
  EXPECT_STREQ(element.attribute(ProgressRecord::kOpenAttribute).value(), "5");
  // The saved values come back with a new reading; the streak does not.
  ProgressRecord again(element);
  EXPECT_EQ(again.GetCompleteCount(), 4);
  EXPECT_EQ(again.GetCompleteStreak(), 0);
}

// A long-played record stops at the largest count instead of wrapping to a negative one.
TEST_F(ProgressRecordTest, CountsStopAtTheLargestValue) {
  const std::string top = std::to_string(INT32_MAX);
  pugi::xml_node element = Element(("<record name=\"k\" opened=\"" + top + "\" completed=\"" + top + "\" modeOpened=\"" +
                                    top + "\" modeCompleted=\"" + top + "\" tally=\"" + top + "\"/>").c_str());
  ProgressRecord record(element);
  // Setting these again makes the adds below start from the limit whatever the constructor read.
  record.SetModeOpenCount(INT32_MAX);
  record.SetModeCompleteCount(INT32_MAX);
  record.SetTally(INT32_MAX);
  record.MarkOpened();
  record.MarkCompleted();
  record.AddModeOpen();
  record.AddModeComplete();
  record.AddTally();
  EXPECT_EQ(record.GetOpenCount(), INT32_MAX);
  EXPECT_EQ(record.GetCompleteCount(), INT32_MAX);
  EXPECT_EQ(record.GetModeOpenCount(), INT32_MAX);
  EXPECT_EQ(record.GetModeCompleteCount(), INT32_MAX);
  EXPECT_EQ(record.GetTally(), INT32_MAX);
  // The stored text must stop at the limit too, or the next load would bring back a wrapped count.
  EXPECT_EQ(element.attribute(ProgressRecord::kOpenAttribute).value(), top);
  EXPECT_EQ(element.attribute(ProgressRecord::kTallyAttribute).value(), top);
}

TEST_F(ProgressRecordTest, WaitingAndReseedingFollowTheElapsedTimes) {
  ProgressRecord record(Element(R"(<record name="k"/>)"));
  // No first time: always waited long enough.
  for (std::int64_t duration : {0, 1, 1000000}) EXPECT_TRUE(record.HasWaited(duration)) << duration;
  record.SetFirstTime(100);
  // 150 - 100 gives 50 elapsed, so a wait of 50 is over and one of 51 is not: the bound is
  // inclusive.
  record.UpdateFirstElapsed(150);
  EXPECT_FALSE(record.HasWaited(51));
  EXPECT_TRUE(record.HasWaited(50));

  // Right after a load nothing is stale.
  EXPECT_FALSE(record.ReseedIfStale(10));
  EXPECT_FALSE(record.HasSeeds());
  // No second time: stale at once.
  record.UpdateSecondElapsed(500);
  // Here -1 stands for a missing second time, which ReseedIfStale treats as stale whatever the
  // limit.
  EXPECT_EQ(record.GetSecondElapsed(), -1);
  GameData::SetClock(1000);
  EXPECT_TRUE(record.ReseedIfStale(10));
  EXPECT_TRUE(record.HasSeeds());
  // Reseeding stamps the record with the game clock, which starts the next stale period.
  EXPECT_EQ(record.GetSecondTime(), 1000);

  struct Case {
    std::int64_t now;
    bool reseeds;
  };
  // With the second time at 1000 and a limit of 10, 1009 gives 9 and keeps the seeds, 1010 gives
  // 10 and replaces them.
  for (const Case c : {Case{1009, false}, Case{1010, true}}) {
    ProgressRecord copy(record.GetElement());
    copy.UpdateSecondElapsed(c.now);
    EXPECT_EQ(copy.ReseedIfStale(10), c.reseeds) << c.now;
  }
}

TEST_F(ProgressRecordTest, RenewalWaitsForTheMarkToReachTheTarget) {
  ProgressRecord record(Element(R"(<record name="k" extra="2"/>)"));
  // The extra value 2 is below the target 3, so nothing is written. At target 2 it renews and the
  // value becomes -1, the mark of a renewed record.
  EXPECT_FALSE(record.TryRenew(3));
  EXPECT_FALSE(record.HasSeeds());
  EXPECT_TRUE(record.TryRenew(2));
  EXPECT_TRUE(record.HasSeeds());
  EXPECT_EQ(record.GetExtra(), -1);
  // Once renewed, any target renews again.
  EXPECT_TRUE(record.TryRenew(100));
  EXPECT_EQ(record.Seed(), record.GetSeedA());
}

TEST_F(ProgressRecordTest, EntryStatePositionsAndSeedsReadBackAsStored) {
  struct Case {
    const char* xml;
    std::int32_t position;
    bool hasPosition;
  };
  // A missing or empty position reads as 1 but is reported as not stored, which keeps it apart
  // from a stored 0.
  const std::vector<Case> cases = {
      {R"(<entry name="g|e|"/>)", 1, false},
      {R"(<entry name="g|e|" position=""/>)", 1, false},
      {R"(<entry name="g|e|" position="0"/>)", 0, true},
      {R"(<entry name="g|e|" position="4"/>)", 4, true},
  };
  for (const Case& c : cases) {
    EntryState state(Element(c.xml));
    EXPECT_EQ(state.GetPosition(), c.position) << c.xml;
    EXPECT_EQ(state.HasPosition(), c.hasPosition) << c.xml;
    EXPECT_EQ(state.GetKey().GetFirst(), "g") << c.xml;
    EXPECT_FALSE(state.IsLocked()) << c.xml;
  }

  pugi::xml_node element = Element(R"(<entry/>)");
  EntryState state(element);
  EXPECT_STREQ(element.attribute(EntryState::kLockedAttribute).value(), "0");
  EXPECT_FALSE(state.HasSeedA());
  // Both seeds are above INT32_MAX (2147483647), so a 32-bit step anywhere between setter, text
  // and getter would change them.
  state.SetSeedA(3000000000LL);
  state.SetSeedB(3000000123LL);
  state.SetLocked(true);
  state.SetKey(TwoPartKey("g", "e", ""));
  // A second object over the same element sees the values only if the setters wrote them through
  // to the XML.
  EntryState reread(element);
  EXPECT_EQ(reread.GetSeedA(), 3000000000LL);
  EXPECT_EQ(reread.GetSeedB(), 3000000123LL);
  EXPECT_TRUE(reread.HasSeedA());
  EXPECT_TRUE(reread.IsLocked());
  EXPECT_EQ(reread.GetKey().ToString(), "g|e|");
}

}  // namespace
}  // namespace riposte
