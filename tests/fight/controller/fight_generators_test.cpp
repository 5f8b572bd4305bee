// A fight draws its chance from generators of its own, seeded from the fight's seed: whatever
// else draws from the shared generators while it runs (a screen's effects, banners, sounds)
// cannot change the fight, and the fight leaves the shared generators alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/controller/headless_fight.h"
#include "fight/setup/fight_data_reader.h"
#include "foundation/random/fight_random.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/random.h"
#include "support/engine_fixture.h"
#include "support/shipped_moves.h"

namespace riposte {
namespace {

class FightGeneratorsTest : public testing::ShippedFirstFightTest {
 protected:

  // The set-up AI against AI; `around` runs before every tick.
  HeadlessFightResult Play(const std::string& id, int32_t seed,
                           const std::function<void(FightController&, int32_t)>& around = {}) {
    const FightData data = FightDataReader::Read(fightData.document_element());
    FightSetupPtr setup = data.FindSetup(id);
    EXPECT_TRUE(setup) << id;
    if (!setup) return {};
    LoadoutPtr player = FightDataReader::ClonePlayer(data, id);
    player->autoControl = true;
    player->inputControl = false;
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    for (LoadoutPtr& loadout : opponents) loadout->autoControl = true;
    HeadlessFightOptions options;
    options.seed = seed;
    options.maxTicks = 4 * 2 * 75 * 60;
    options.input = around;
    return RunHeadlessFight(setup, player, opponents, options);
  }

  std::vector<std::string> SetupIds() {
    std::vector<std::string> ids;
    for (const FightSetupPtr& setup : FightDataReader::Read(fightData.document_element()).setups) ids.push_back(setup->id);
    return ids;
  }

};

// Every shipped set-up over a few seeds (the fight screen's test plays 20): the shared generators
// drawn from, and reseeded, before every tick (as a screen's presentation may) leave every tick
// of the fight as it was.
TEST_F(FightGeneratorsTest, DrawsOutsideTheFightLeaveEveryTickOfEverySetUpAsItWas) {
  const std::vector<std::string> ids = SetupIds();
  ASSERT_GE(ids.size(), 3u);
  for (const std::string& id : ids) {
    for (int32_t seed = 1; seed <= 4; ++seed) {
      const HeadlessFightResult plain = Play(id, seed);
      ASSERT_TRUE(plain.finished) << id << " seed " << seed;
      const HeadlessFightResult noisy = Play(id, seed, [](FightController&, int32_t tick) {
        for (int i = 0; i < 1 + tick % 5; ++i) {
          engine::Random::value();
          RandomUtils::Value();
        }
        if (tick % 97 == 0) {
          engine::Random::InitState(tick);
          RandomUtils::SetSeed(tick * 31);
        }
      });
      ASSERT_EQ(plain.checksums.size(), noisy.checksums.size()) << id << " seed " << seed;
      for (size_t tick = 0; tick < plain.checksums.size(); ++tick) {
        ASSERT_EQ(plain.checksums[tick], noisy.checksums[tick]) << id << " seed " << seed << " tick " << tick;
      }
    }
  }
}

// The fight's generators are current only while it runs; the fight draws nothing from the
// shared ones, and two seeds play two fights.
TEST_F(FightGeneratorsTest, TheFightDrawsOnlyFromItsOwnGeneratorsWhileItRuns) {
  engine::Random::InitState(5);
  RandomUtils::SetSeed(5);
  const engine::Random::State engineBefore = engine::Random::state();
  const int32_t gameBefore = RandomUtils::Generator().State();
  const FightRandom* seen = nullptr;
  bool ownDuringTheFight = true;
  const HeadlessFightResult first = Play("first", 1, [&](FightController& c, int32_t) {
    seen = FightRandom::Current();
    ownDuringTheFight = ownDuringTheFight && seen == &c.GetRandom();
  });
  ASSERT_TRUE(first.finished);
  EXPECT_TRUE(ownDuringTheFight);
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(FightRandom::Current(), nullptr) << "a fight that has ended leaves no generator current";
  EXPECT_EQ(engine::Random::state(), engineBefore);
  EXPECT_EQ(RandomUtils::Generator().State(), gameBefore);
  EXPECT_NE(Play("first", 2).checksums, first.checksums);
}

}  // namespace
}  // namespace riposte
