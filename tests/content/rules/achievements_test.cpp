/*
 * Checks how counters, achievement tracks and fight factors are read from XML and then queried. A
 * registry sorts counters into maps by type, and a track lists the stages of the counter whose id
 * equals the track's name. AdvanceAchievementTrack joins the two: given a counter, its count and
 * an amount, it picks the stages passed and either marks them reached or queues them. The reached
 * marks live in the shared stages, so they last until ResetAll.
 */
#include "content/rules/achievements.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/fight_factor_table.h"
#include "content/rules/stat_table.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// The node points into doc, so doc must outlive its use, and parsing into the same doc again
// invalidates earlier nodes.
pugi::xml_node AchievementsParse(pugi::xml_document& doc, const char* xml) {
  EXPECT_TRUE(doc.load_string(xml));
  return doc.document_element();
}

std::vector<std::string> Ids(const TrackedCounterMap& map) {
  std::vector<std::string> ids;
  for (const auto& [id, counter] : map) ids.push_back(id);
  return ids;
}

TEST(TrackedCounterRegistryTest, TypesFillTheirMaps) {
  pugi::xml_document doc;
  TrackedCounterRegistry registry;
  // "both" has no mode and so lands in the mode-on map (0) and the mode-off map (1). "raid" goes
  // to map 2 alone, although its mode is true.
  registry.Load(AchievementsParse(
      doc,
      "<c><c id='on' mode='true' group='g'/><c id='off' mode='false'/><c id='raid' raid='true' "
      "mode='true'/>"
      "<c id='both' group='g'/><c id='on' mode='false' group='h'/><!-- note --></c>"));
  EXPECT_EQ(Ids(registry.All()), (std::vector<std::string>{"both", "off", "on", "raid"}));
  // The repeated id replaced its first definition in all, and joined the mode-off map.
  EXPECT_EQ(Ids(registry.GetByType(0)), (std::vector<std::string>{"both", "on"}));
  EXPECT_EQ(Ids(registry.GetByType(1)), (std::vector<std::string>{"both", "off", "on"}));
  EXPECT_EQ(Ids(registry.GetByType(2)), (std::vector<std::string>{"raid"}));
  // A type without a map of its own, such as 5, falls back to map 1.
  EXPECT_EQ(Ids(registry.GetByType(5)), Ids(registry.GetByType(1)));
  EXPECT_EQ(Ids(registry.GetForFight(21, true)), (std::vector<std::string>{"raid"}));
  EXPECT_EQ(Ids(registry.GetForFight(7, true)), Ids(registry.GetByType(0)));
  EXPECT_EQ(Ids(registry.GetForFight(7, false)), Ids(registry.GetByType(1)));
  // "on" is in map 1 too, but its second definition moved it to group h, so only "both" is left.
  EXPECT_EQ(Ids(registry.FilterByGroup("g", 1)), (std::vector<std::string>{"both"}));
  registry.All().at("both")->tracked = 9;
  registry.ResetTrackers();
  EXPECT_EQ(registry.All().at("both")->tracked, 0);
}

class AchievementTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stages are listed as 10, 1, 5 on purpose, so that the order after loading proves the
    // sort.
    tracks_.Load(AchievementsParse(
        doc_,
        "<t><track name='wins'><stage id='w10' count='10'/><stage id='w1' count='1'/>"
        "<stage id='w5' count='5'/></track><track name='raids'><stage id='r1' "
        "count='1'/></track></t>"));
    counter_.id = "wins";
    // Both callbacks read the fixture's members at each call, so a test changes progress by
    // assigning counts_ or completed_. No entry means no count, which differs from a count of 0.
    progress_.count = [this](const std::string& name) -> std::optional<int64_t> {
      auto it = counts_.find(name);
      if (it == counts_.end()) return std::nullopt;
      return it->second;
    };
    progress_.completed = [this](const std::string& id) { return completed_.count(id) > 0; };
  }
  std::vector<std::string> Open(const std::vector<std::string>& names) {
    std::vector<std::string> ids;
    for (const auto& [stage, count] : tracks_.CollectOpen(names, progress_)) ids.push_back(stage->id);
    return ids;
  }
  pugi::xml_document doc_;
  AchievementTracks tracks_;
  TrackedCounter counter_;
  AchievementProgress progress_;
  std::map<std::string, int64_t> counts_;
  std::set<std::string> completed_;
};

TEST_F(AchievementTracksTest, StagesAreSortedAndFoundById) {
  const AchievementTrack* wins = tracks_.FindByName("wins");
  ASSERT_TRUE(wins);
  ASSERT_EQ(wins->stages.size(), 3u);
  EXPECT_EQ(wins->stages[0]->id, "w1");
  EXPECT_EQ(wins->stages[2]->id, "w10");
  EXPECT_EQ(tracks_.FindStage("r1")->threshold, 1);
  EXPECT_FALSE(tracks_.FindStage("nope"));
  EXPECT_FALSE(tracks_.FindByName("Wins")) << "names compare exactly";
}

TEST_F(AchievementTracksTest, OpenStagesStopAtTheFirstAboveTheCount) {
  struct Case {
    int64_t count;
    std::set<std::string> completed;
    std::vector<std::string> open;
  };
  // Open stages run up to and including the first one above the count: at 0 that is w1 alone, at 5
  // it is w10. In the last case w5 is above 3 and ends the walk even though it is completed and
  // not listed, so w10 stays out. "raids" has no count and "unknown" no track, so neither adds a
  // stage.
  const std::vector<Case> cases = {
      {5, {}, {"w1", "w5", "w10"}},
      {0, {}, {"w1"}},
      {5, {"w1"}, {"w5", "w10"}},
      {12, {}, {"w1", "w5", "w10"}},
      {3, {"w5"}, {"w1"}},
  };
  for (const Case& c : cases) {
    counts_ = {{"wins", c.count}};
    completed_ = c.completed;
    EXPECT_EQ(Open({"wins", "raids", "unknown"}), c.open) << c.count;
  }
  counts_ = {{"wins", 5}};
  std::vector<std::string> reached;
  // completed_ still holds w5 from the last case, yet w5 is returned: this query goes by the count
  // alone and leaves out w10, which is above 5.
  for (const auto& stage : tracks_.CollectReached({"wins"}, progress_)) reached.push_back(stage->id);
  EXPECT_EQ(reached, (std::vector<std::string>{"w1", "w5"}));
}

TEST_F(AchievementTracksTest, AdvancingTakesTheLastStageReachedAndStops) {
  struct Case {
    int64_t count, amount;
    const char* result;  // "" none
  };
  // A stage counts when its threshold lies between count and count + amount, both ends included. 3
  // + 4 covers 3..7 and finds w5; 1 + 2 starts right on w1 and takes it; 2 + 2 covers 2..4 and
  // finds nothing. 0 + 12 passes all three and returns the last.
  const std::vector<Case> cases = {
      {3, 4, "w5"}, {0, 1, "w1"}, {0, 12, "w10"}, {5, 0, "w5"}, {6, 0, ""}, {1, 2, "w1"}, {2, 2, ""},
  };
  for (const Case& c : cases) {
    // Without this, stages marked reached by an earlier case would be passed over in the next.
    tracks_.ResetAll();
    std::vector<AchievementStagePtr> pending;
    const AchievementStagePtr stage = AdvanceAchievementTrack(tracks_, counter_, c.count, c.amount, pending);
    EXPECT_EQ(stage ? stage->id : "", c.result) << c.count << " + " << c.amount;
    EXPECT_TRUE(pending.empty());
  }
  // A reached stage is not taken again.
  tracks_.ResetAll();
  std::vector<AchievementStagePtr> pending;
  ASSERT_TRUE(AdvanceAchievementTrack(tracks_, counter_, 5, 0, pending));
  EXPECT_FALSE(AdvanceAchievementTrack(tracks_, counter_, 5, 0, pending));
  TrackedCounter unknown;
  unknown.id = "nope";
  EXPECT_FALSE(AdvanceAchievementTrack(tracks_, unknown, 0, 100, pending));
}

TEST_F(AchievementTracksTest, DeferredCountersQueueTheirStagesOnce) {
  counter_.deferred = true;
  std::vector<AchievementStagePtr> pending;
  // 0..5 passes w1 and w5, so two stages are queued. A deferred counter leaves them unreached, so
  // the queue itself has to stop the second call from adding them again.
  const AchievementStagePtr stage = AdvanceAchievementTrack(tracks_, counter_, 0, 5, pending);
  ASSERT_TRUE(stage);
  EXPECT_FALSE(stage->reached);
  ASSERT_EQ(pending.size(), 2u);
  AdvanceAchievementTrack(tracks_, counter_, 0, 5, pending);
  EXPECT_EQ(pending.size(), 2u) << "queued stages are not queued twice";
}

TEST_F(AchievementTracksTest, FindCounterByStagePrefersTheModeOnMap) {
  pugi::xml_document doc;
  TrackedCounterRegistry registry;
  registry.Load(
      AchievementsParse(doc, "<c><c id='raids' raid='true'/><c id='wins' mode='false'/></c>"));
  // The stage leads to its track, and the track's name to the counter: w5 to "wins" in the
  // mode-off map, r1 to "raids" in the raid map.
  EXPECT_EQ(FindCounterByStage(registry, tracks_, "w5")->id, "wins");
  EXPECT_EQ(FindCounterByStage(registry, tracks_, "r1")->id, "raids");
  EXPECT_FALSE(FindCounterByStage(registry, tracks_, "x"));
}

TEST(FightFactorTableTest, FactorsScaleByTheirStat) {
  pugi::xml_document doc;
  FightFactorTable table;
  table.Load(AchievementsParse(
      doc,
      "<f><meter value='1.5' stat='focus'/><meter value='9'/><sum value='2' stat='none'/>"
      "<zero value='3' stat='nil'/><bad value='x'/></f>"));
  StatTable stats;
  stats.Set("focus", 4, false);
  stats.Set("nil", 0, false);
  struct Case {
    const char* name;
    bool withStats;
    float value;
  };
  // With focus at 4, "meter" gives 1.5 * 4 = 6; its second definition, 9, is not used. A stat
  // missing from the table leaves the factor unscaled, while one that is present with value 0
  // makes it 0. A value that is not a number reads as 0.
  const std::vector<Case> cases = {
      {"meter", false, 1.5f}, {"meter", true, 6.0f}, {"sum", true, 2.0f},
      {"zero", true, 0.0f},   {"bad", false, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(table.GetFactor(c.name, c.withStats ? &stats : nullptr), c.value) << c.name;
  }
  // The capture starts after the cases above, so the two errors counted come from the two missing
  // names.
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(table.GetFactor("missing", &stats), 0.0f);
  EXPECT_FLOAT_EQ(table.GetFactor("missing", nullptr), 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  // A second Load replaces the table instead of adding to it.
  table.Load(AchievementsParse(doc, "<f><other value='1'/></f>"));
  EXPECT_EQ(table.GetFactors().size(), 1u);
  EXPECT_FALSE(table.FindByName("meter"));
}

}  // namespace
}  // namespace riposte
