// The first fight of the built-in data set played with the rules' fight host: every hit a fighter
// takes is booked in its ledger, and each round's end leaves that ledger in the fighter's side
// record, where a raid result reads its missile damage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/controller/headless_fight.h"
#include "fight/controller/headless_presenter.h"
#include "fight/fighter/fighter.h"
#include "fight/setup/fight_data_reader.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "rules/fight_result_host.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/shipped_moves.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

std::filesystem::path Assets() {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  return base / "assets";
}

// A headless presenter that keeps both side records, as the fight screen does.
class RecordsPresenter : public HeadlessPresenter {
 public:
  SideStatisticsPtr GetSideRecord(int side) const override { return side == 0 ? player : opponent; }
  SideStatisticsPtr player = std::make_shared<SideStatistics>();
  SideStatisticsPtr opponent = std::make_shared<SideStatistics>();
};

class RoundValuesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(testing::StartShippedFightWorld(Assets(), tempDir()));
    const std::filesystem::path fights = Assets() / "data" / "fights";
    ASSERT_TRUE(fightData.load_file((fights / "first_fight.xml").c_str()));
    FightHosts hosts;
    hosts.rules = std::make_shared<GameFightResultHost>();
    FightHosts::Install(hosts);
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = std::make_shared<testing::RecordingRulesServices>(); });
  }
  void TearDown() override {
    GameRules::ResetEntryForTests();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    testing::UnloadShippedMoves();
    EngineTest::TearDown();
  }

  pugi::xml_document fightData;
};

TEST_F(RoundValuesTest, EachSideRecordHoldsWhatItsFighterTookAtTheLastRoundEnd) {
  const FightData data = FightDataReader::Read(fightData.document_element());
  FightSetupPtr setup = data.FindSetup("first");
  ASSERT_TRUE(setup);
  LoadoutPtr player = FightDataReader::ClonePlayer(data, "first");
  std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
  for (LoadoutPtr& loadout : opponents) loadout->autoControl = true;
  player->autoControl = true;
  player->inputControl = false;
  RandomUtils::SetSeed(3);
  engine::Random::InitState(3);
  auto presenter = std::make_shared<RecordsPresenter>();

  // What the fighters' ledgers held at the last tick, and what the records held at each round's
  // start (a round ending stores them).
  float playerBooked = 0.0f, opponentBooked = 0.0f;
  std::vector<float> opponentRecordByRound;
  int32_t roundSeen = 0;
  HeadlessFightResult result;
  {
    FightController controller(setup, player, opponents, presenter);
    HeadlessFightOptions options;
    options.maxTicks = 2 * 4 * 75 * 60;
    options.input = [&](FightController& c, int32_t) {
      if (const Fighter* f = c.GetPlayerFighter()) playerBooked = f->GetNamedValues().Total();
      if (const Fighter* f = c.GetOpponentFighter()) opponentBooked = f->GetNamedValues().Total();
      if (c.GetRoundNumber() != roundSeen) {
        roundSeen = c.GetRoundNumber();
        opponentRecordByRound.push_back(presenter->opponent->NamedValues.Total());
      }
    };
    result = RunHeadlessController(controller, options);
  }
  ASSERT_TRUE(result.finished) << result.ticks;
  ASSERT_GT(result.rounds, 1) << "the first fight is fought over more than one round";
  ASSERT_GT(opponentBooked, 0.0f) << "hits landed on the opponent";
  EXPECT_EQ(presenter->opponent->NamedValues.Total(), opponentBooked);
  EXPECT_EQ(presenter->player->NamedValues.Total(), playerBooked);
  EXPECT_EQ(presenter->opponent->NamedValues.TotalFor(), 0.0f) << "the first fight has no missiles";
  ASSERT_GE(opponentRecordByRound.size(), 2u);
  EXPECT_EQ(opponentRecordByRound.front(), 0.0f) << "nothing stored before a round ended";
}

}  // namespace
}  // namespace riposte
