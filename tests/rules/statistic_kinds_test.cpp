// The shipped fight statistics with the rules' name lookups installed: kind filters and
// condition trees read the game object's type names, and the game data's load resets every
// condition tree after it fills those names, so a tree read earlier follows them.
#include <gtest/gtest.h>

#include <string>

#include "content/config/content_conditions.h"
#include "content/content_hosts.h"
#include "content/rules/rule_state.h"
#include "fight/fight_game_hosts.h"
#include "fight/tracking/fight_stat_reader.h"
#include "fight/tracking/fight_statistics.h"
#include "profile/profile_hosts.h"
#include "rules/fight_statistic_sets.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

class StatisticKindsTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
    FightStatisticSets::InstallLoader();
    ProfileHosts::Modify([](ProfileHosts& hosts) {
      hosts.statisticTreeReset = &FightStatisticSets::ResetInstanceTrees;
    });
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.statistics.fightKindByName = &FightStatisticSets::FightKindByName; });
    ContentHosts::Modify([](ContentHosts& hosts) {
      hosts.counterSectionRead = &FightStatisticSets::ReadWithCounterSection;
      // Condition trees name fight kinds by the game object's type names, as the runner installs.
      hosts.conditionCode = [](const std::string& name) {
        return static_cast<int>(FightStatisticSets::FightKindByName(name));
      };
    });
  }
  void TearDown() override {
    FightStatisticSets::Instance().Clear();
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.statisticTreeReset = nullptr; });
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.counterSectionRead = {}; });
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.statistics = {}; });
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = nullptr; });
    ProfileFilesTest::TearDown();
  }
  static std::string Shipped() { return testing::ReadSourceFile("assets/data/fight_statistics.xml"); }
};

TEST_F(StatisticKindsTest, AFilteredShippedStatisticCountsInItsKindsOnly) {
  GameData::Instance().FillTypeNames();
  const auto definitions = FightStatReader::Read(Shipped());
  ASSERT_TRUE(definitions);
  const int32_t duel = GameData::Instance().GetItemTypeCode("duel");
  const int32_t gauntlet = GameData::Instance().GetItemTypeCode("gauntlet");
  ASSERT_EQ(duel, 1);
  ASSERT_EQ(gauntlet, 21);
  struct Case {
    int32_t kind;
    int32_t quickRounds;  // filtered by the kind names of its fights text
    int32_t flawless;     // its condition tree names the same kinds
  };
  const Case cases[] = {
      {duel, 1, 1},
      {gauntlet, 1, 1},
      // Kind 0 is what an unknown name reads as: it must not pass.
      {0, 0, 0},
      {GameData::Instance().GetItemTypeCode("raid"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    FightStatistics statistics;
    statistics.Setup(*definitions, nullptr, c.kind, 0.0f);
    statistics.CountRoundWinTime(12);
    statistics.CountFlawlessWin();
    statistics.EndFight(1, false);
    EXPECT_EQ(statistics.FindById("quickRounds")->count, c.quickRounds);
    EXPECT_EQ(statistics.FindById("flawless")->count, c.flawless);
    EXPECT_EQ(statistics.FindById("losses")->count, 0) << "an unfiltered statistic of another type";
  }
}

TEST_F(StatisticKindsTest, ATreeReadBeforeTheTypeNamesFollowsThemAfterEachLoad) {
  FightStatisticSets& sets = FightStatisticSets::Instance();
  ASSERT_TRUE(sets.LoadText(Shipped()));
  const FightStatDefPtr flawless = sets.Find("flawless");
  ASSERT_TRUE(flawless);
  // Read with no type names yet: its kind names all stand for kind 0.
  EXPECT_TRUE(flawless->Evaluate(StatisticContext{0, 0.0f}));
  EXPECT_FALSE(flawless->Evaluate(StatisticContext{21, 0.0f}));

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(::testing::Message() << "start " << start);
    GameData::Reset();
    GameData::Instance().LoadAll();
    EXPECT_FALSE(flawless->Evaluate(StatisticContext{0, 0.0f}));
    EXPECT_TRUE(flawless->Evaluate(StatisticContext{21, 0.0f}));
    EXPECT_TRUE(flawless->Evaluate(StatisticContext{1, 0.0f}));
  }
}

}  // namespace
}  // namespace riposte
