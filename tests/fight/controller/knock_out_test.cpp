// The fight's own knock-out call (the developer panel's, and the raid's when outside damage
// has used up the boss): over the shipped moves it fells the side it is asked for, and with
// `settle` that round ends the fight as that side's loss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/controller/fighter_ops.h"
#include "fight/controller/headless_fight.h"
#include "fight/setup/fight_data_reader.h"
#include "support/engine_fixture.h"
#include "support/shipped_moves.h"

namespace riposte {
namespace {

class KnockOutTest : public testing::ShippedFirstFightTest {};

TEST_F(KnockOutTest, TheCallFellsTheSideAskedForAndSettledEndsTheFightAsItsLoss) {
  struct Case {
    int side;  // 0 the computer's side, 1 the player's
    bool settle;
    bool playerWins;
  } cases[] = {{0, true, true}, {1, true, false}, {0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << " settle " << c.settle);
    const FightData data = FightDataReader::Read(fightData.document_element());
    FightSetupPtr setup = data.FindSetup("first");
    ASSERT_TRUE(setup);
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "first");
    player->autoControl = true;
    player->inputControl = false;
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    for (LoadoutPtr& loadout : opponents) loadout->autoControl = true;
    int felled = 0;
    int rounds = 0;
    HeadlessFightOptions options;
    options.maxTicks = 60 * 60 * 10;
    options.keepChecksums = false;
    // Once in each round, as soon as the side stands in a move; the felled side has no health
    // left.
    options.input = [&](FightController& fight, int32_t) {
      if (!fight.IsFighting() || fight.GetRoundNumber() == rounds) return;
      if (!fight.ForceKnockOut(c.side, c.settle)) return;
      rounds = fight.GetRoundNumber();
      ++felled;
      Fighter* target = c.side == 0 ? fight.GetOpponentFighter() : fight.GetPlayerFighter();
      EXPECT_EQ(fighter_ops::GetHealth(*target), 0.0f);
    };
    const HeadlessFightResult result = RunHeadlessFight(setup, player, opponents, options);
    ASSERT_TRUE(result.finished);
    ASSERT_TRUE(result.winner);
    EXPECT_EQ(result.winner->isPlayer, c.playerWins);
    // Settled, the first knock-out decides the fight; else each round needs its own.
    if (c.settle) {
      EXPECT_EQ(felled, 1);
      EXPECT_EQ(result.rounds, 1);
    } else {
      EXPECT_GE(felled, 2);
      EXPECT_EQ(felled, result.rounds);
    }
  }
}

}  // namespace
}  // namespace riposte
