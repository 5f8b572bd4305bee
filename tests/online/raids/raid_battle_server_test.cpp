// The raid battle screen against the project's game server on its manual clock: the matched
// battle fills the screen, a participant's round lowers the boss there, a round start is
// accepted and starts the fight, and the exit leaves the battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/runtime/raid_fight_setup.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_controller.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/game_server_client_fixture.h"
#include "server/game_server.h"

namespace riposte {
namespace {

class RaidBattleServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    RaidBattleController::ResetShared();
    manualClockMs_ = 1000000;
    StartServerAndClient(5, {"player user-b Blade", "raid wait 2000",
                             "raid boss 11 hp 6000 cooldown 120 skip 60 5 time 3600000 members 4 factor 0.05",
                             "raid participant 11 Brute", "raid round 11 Brute 20000 700"});
  }
  void TearDown() override {
    if (auto screen = RaidBattleScreen::Current()) screen->SetController(nullptr);
    GameServerClientTest::TearDown();
  }
};

TEST_F(RaidBattleServerTest, AMatchedBattleIsShownLoweredByOthersFoughtAndLeft) {
  ASSERT_TRUE(LogIn("user-b"));
  RaidClient& raids = RaidClient::Instance();
  raids.SetOnline(true);
  // The served content's boss fights are not loaded here: the boss of the script has one.
  RaidClient::Sources fights;
  fights.bossFight = [](std::int32_t bossId) { return bossId == 11; };
  raids.SetSources(fights);
  int joined = 0;
  raids.JoinMatcher(11, [&](const RequestResult&) { ++joined; });
  ASSERT_TRUE(Pump([&] { return joined > 0; }));
  server_->AdvanceClock(2000);
  ASSERT_TRUE(Pump([&] { return static_cast<bool>(raids.Battle()); }));

  auto parent = engine::GameObject::CreateWith<engine::RectTransform>("List");
  auto screen = RaidBattleScreen::Open(parent->transform());
  ASSERT_TRUE(screen);
  std::vector<std::string> events;
  RaidBattleController::Sources sources;
  sources.startFight = [&](const std::shared_ptr<FightSetup>& setup) {
    events.push_back(setup ? "fight" : "no setup");
    return true;
  };
  // The boss round itself is the rules' (not what is tried here): a set-up with one fighter.
  auto round = std::make_shared<RaidFightSetup>();
  round->opponents.push_back(std::make_shared<FighterLoadout>());
  sources.bossFight = [&](std::int32_t, bool) { return round; };
  sources.showError = [&](int code) { events.push_back("error " + std::to_string(code)); };
  sources.openRoundWindow = [&](RaidRoundWindowArgs, std::function<void(std::optional<int>)> onStart,
                                const std::function<void(RaidRoundWindowSetup&)>&) {
    onStart(std::nullopt);
    return true;
  };
  auto owned = std::make_unique<RaidBattleController>(screen.get(), raids.Battle(), sources);
  RaidBattleController& controller = *owned;
  screen->SetController(std::move(owned));
  EXPECT_EQ(screen->BossPanel()->CurrentHp(), 6000);
  ASSERT_TRUE(Pump([&] { return screen->PlayerList()->Count() == 2; })) << "both players' names come from the server";

  // Brute's round, twenty seconds in, reaches the screen as push 39.
  server_->AdvanceClock(20000);
  ASSERT_TRUE(Pump([&] { return screen->BossPanel()->CurrentHp() == 5300; }));
  const auto cards = screen->PlayerList()->Cards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->Name(), "Brute");
  EXPECT_EQ(cards[0]->Damage(), 700);
  EXPECT_EQ(cards[0]->Place(), 1);
  EXPECT_EQ(cards[1]->Name(), "Blade");
  EXPECT_EQ(cards[1]->Place(), 2);

  screen->BossPanel()->fightButton->onClick().Invoke();
  EXPECT_TRUE(controller.RoundRequestPending());
  ASSERT_TRUE(Pump([&] { return !controller.RoundRequestPending(); }));
  EXPECT_EQ(events, std::vector<std::string>{"fight"});
  EXPECT_EQ(round->GetBossHealth(), 5300.0f);
  EXPECT_EQ(round->opponents.front()->maxHealth, 6000.0f);
  EXPECT_EQ(raids.State(), RaidClient::kStateRound);

  raids.SetState(RaidClient::kStateShown);
  screen->BossPanel()->exitButton->onClick().Invoke();
  EXPECT_FALSE(raids.Battle());
  EXPECT_EQ(raids.State(), RaidClient::kStateNone);
  Frame();
  EXPECT_FALSE(RaidBattleScreen::Current());
  client_->Stop();
}

}  // namespace
}  // namespace riposte
