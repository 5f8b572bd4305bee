// The runner's hook of the fight statistics: a difficulty bound names one of the interface's
// named integers (first entry of a name) or is a number, and the rules' kind names stay.
#include <gtest/gtest.h>

#include <string>

#include "app/statistics_hooks.h"
#include "fight/fight_game_hosts.h"
#include "fight/tracking/fight_statistics.h"
#include "screens/ui_named_ints.h"

namespace riposte {
namespace {

TEST(StatisticsHooksTest, ABoundNamesAnInterfaceIntegerOrIsANumber) {
  FightGameHosts::Modify([](FightGameHosts& hosts) {
    hosts.statistics.fightKindByName = [](const std::string& name) { return name == "duel" ? 1 : 0; };
    hosts.statistics.namedValue = &app::FightStatisticsNamedValue;
  });
  UiNamedInts::Add("hard", 5);
  UiNamedInts::Add("hard", 9);
  EXPECT_FLOAT_EQ(FightStatistics::ResolveBound("hard"), 5.0f);
  EXPECT_FLOAT_EQ(FightStatistics::ResolveBound("2.5"), 2.5f);
  EXPECT_FLOAT_EQ(FightStatistics::ResolveBound("easy"), 0.0f);
  FightStatistics statistics;
  statistics.Setup({}, nullptr, 1, 4.0f);
  EXPECT_TRUE(statistics.MatchesRange("", "hard"));
  EXPECT_FALSE(statistics.MatchesRange("hard", ""));
  EXPECT_TRUE(statistics.MatchesFightKind("raid|duel"));
  FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.statistics = {}; });
  UiNamedInts::Clear();
}

}  // namespace
}  // namespace riposte
