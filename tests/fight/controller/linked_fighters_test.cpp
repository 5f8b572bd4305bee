// Linked fighters: a move's linked-fighter components are spawned and dropped before the round,
// so that their models and rules are ready; a disabled one and an unknown reference are not.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "content/fight/behaviour_nodes.h"
#include "fight/controller/fight_controller.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/move_builder.h"
#include "fight/loadout/loadout_sources.h"
#include "content/moves/move_data.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;

// Hands the controller a player's move with three linked components and records what it asks for:
// the references in asked, the loadouts it was given in made.
class LinkedFightersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One enabled component with a known reference, one disabled with the same reference, and one
    // that nobody can supply. A second "helper" among the requests would therefore give the
    // disabled one away.
    ASSERT_TRUE(doc.load_string("<nodes><linked fighter='helper' name='aide' x='5'/>"
                                "<linked fighter='helper' name='spare' disabled='1'/>"
                                "<linked fighter='nobody' name='ghost'/></nodes>"));
    auto move = std::make_shared<MoveData>();
    MoveComponent::ReadChildren(move->Components.MainComponents, doc.first_child());
    ASSERT_EQ(move->Components.MainComponents.size(), 3u);
    // Only the player's side gets the move. The opponent and the helper, both made as non-player
    // loadouts, get an empty list, so a helper spawns no helpers of its own.
    moves = MoveBuilder([move](const Fighter& fighter) {
      return fighter.GetLoadout() && fighter.GetLoadout()->isPlayer ? Fighter::MoveList{move} : Fighter::MoveList{};
    });
    LoadoutSources sources;
    // Only a weak pointer is kept, so the loadout dies with its last user and the test can see
    // that it did.
    sources.linkedLoadout = [this](const std::string& reference) -> std::shared_ptr<FighterLoadout> {
      asked.push_back(reference);
      if (reference != "helper") return nullptr;
      auto loadout = MakeLoadout(false);
      made.push_back(loadout);
      return loadout;
    };
    // Changes the loadout sources alone and leaves the other hosts as they are. It has to happen
    // before the controller is built, because its constructor already asks for the linked
    // loadouts.
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });
  }
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    // The source callback captures this fixture, so it is taken out once the controller is gone
    // and before the fixture ends.
    LoadoutSources::Reset();
    EngineTest::TearDown();
  }

  pugi::xml_document doc;
  MoveBuilder moves;
  std::vector<std::string> asked;
  std::vector<std::weak_ptr<FighterLoadout>> made;
  testing::ScopedFightHosts hosts;
  std::unique_ptr<FightController> controller;
};

TEST_F(LinkedFightersTest, AnEnabledComponentIsPreparedAndRemovedBeforeTheRound) {
  engine::LogCapture log;
  controller = std::make_unique<FightController>(MakeSetup(1), MakeLoadout(true),
                                                 std::vector<LoadoutPtr>{MakeLoadout(false)}, PresenterRef(),
                                                 std::nullopt, nullptr, moves);
  EXPECT_EQ(asked, (std::vector<std::string>{"helper", "nobody"})) << "the disabled one is never asked for";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "nobody"));
  const FightController& c = *controller;
  EXPECT_EQ(c.GetActiveFighters().size(), 2u) << "only the two main fighters take part";
  EXPECT_TRUE(c.GetPendingFighters().empty());
  // Two references were asked for but only "helper" produced a loadout; "nobody" got null and an
  // error in the log.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0].expired()) << "the linked fighter was made and dropped at once";
}

}  // namespace
}  // namespace riposte
