// The raid battle screen against the project's game server on its manual clock: the matched
// battle fills the screen, a participant's round lowers the boss there, a round start is
// accepted and starts the fight, and the exit leaves the battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/util/stage_variables.h"
#include "fight/runtime/raid_fight_setup.h"
#include "online/clans/clan_feed_service.h"
#include "online/online_players.h"
#include "online/online_records.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_controller.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "support/game_server_client_fixture.h"
#include "server/game_server.h"
#include "support/game_services_fake.h"
#include "ui/text/localization.h"
#include "support/game_services_install.h"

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
  bool Run(const char* line) {
    const auto error = server_->Execute(line);
    EXPECT_FALSE(error) << error->Text();
    return !error;
  }
  void TearDown() override {
    InstallTestGameServices(nullptr);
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

// The scripts and the clan feed from the server's pushes: the matched battle (push 42) fires
// trigger 36 with the boss's fight in the scripts' context, a participant's leave (push 38)
// is a line of the raid chat, not unread, and leaving fires trigger 37 with the result text of
// a player without a reward and empties the raid chat.
TEST_F(RaidBattleServerTest, TheBattlesPushesReachTheScriptsAndTheRaidChat) {
  ASSERT_TRUE(Run("raid leave 11 Brute 30000"));
  // The shipped English texts, for the chat line.
  std::filesystem::create_directories(resources() / "data" / "languages");
  std::filesystem::copy_file(testing::SourceAssets() / "data" / "languages.xml", resources() / "data" / "languages.xml");
  std::filesystem::copy_file(testing::SourceAssets() / "data" / "languages" / "en.xml",
                             resources() / "data" / "languages" / "en.xml");
  Localization::ResetForTests();
  Localization::Init();
  // The scripts' context as the quest runtime holds it.
  auto scripts = std::make_shared<testing::RecordingGameServices>();
  scripts->context = std::make_shared<StageVariables>();
  InstallTestGameServices(scripts);
  ASSERT_TRUE(LogIn("user-b"));
  RaidClient& raids = RaidClient::Instance();
  raids.SetOnline(true);
  const auto feed = ClanFeedService::Current();
  ASSERT_TRUE(feed);
  struct Fired {
    int trigger;
    StageVariables::EntryKeyParts key;
    std::string name;
    std::string result;
  };
  std::vector<Fired> fired;
  RaidClient::Sources sources;
  sources.bossFight = [](std::int32_t bossId) { return bossId == 11; };
  sources.bossFightKey = [](std::int32_t bossId) { return "raids|boss" + std::to_string(bossId) + "|1"; };
  sources.showToast = [](const std::string&, const std::string&) {};
  sources.fireTrigger = [&](int trigger) {
    const StageVariablesPtr context = GameData::GetScriptContext();
    ASSERT_TRUE(context);
    fired.push_back({trigger, context->entryKey, context->keySecondPart, context->resultText});
  };
  raids.SetSources(sources);
  int joined = 0;
  raids.JoinMatcher(11, [&](const RequestResult&) { ++joined; });
  ASSERT_TRUE(Pump([&] { return joined > 0; }));
  server_->AdvanceClock(2000);
  ASSERT_TRUE(Pump([&] { return !fired.empty(); }));
  ASSERT_TRUE(raids.Battle());
  EXPECT_EQ(fired[0].trigger, RaidClient::kTriggerBattleStarted);
  EXPECT_EQ(fired[0].key.first, "raids");
  EXPECT_EQ(fired[0].key.second, "boss11");
  EXPECT_EQ(fired[0].name, "boss11");
  EXPECT_EQ(fired[0].result, "");

  const auto raidChat = [&] {
    std::vector<std::shared_ptr<ChatEntry>> lines;
    if (auto* channel = feed->GetChannel(ClanFeedService::kRaidBattle)) {
      for (const auto& line : *channel) {
        if (auto entry = std::dynamic_pointer_cast<ChatEntry>(line)) lines.push_back(entry);
      }
    }
    return lines;
  };
  // The names the battle asked the player cache for, before Brute leaves.
  const auto cache = OnlinePlayers::Current();
  ASSERT_TRUE(cache);
  ASSERT_TRUE(Pump([&] {
    for (const auto& player : raids.Battle()->get_players()) {
      if (!cache->Find(player->get_player_id())) return false;
    }
    return true;
  }));
  server_->AdvanceClock(30000);
  ASSERT_TRUE(Pump([&] { return !raidChat().empty(); })) << "Brute's leave";
  const auto lines = raidChat();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->message, "Brute left the raid battle.");
  EXPECT_FALSE(lines[0]->CountsUnread());
  EXPECT_EQ(feed->GetUnread(ClanFeedService::kRaidBattle), 0);

  raids.LeaveBattle(true);
  EXPECT_FALSE(raids.Battle());
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1].trigger, RaidClient::kTriggerBattleLeft);
  EXPECT_EQ(fired[1].key.second, "boss11");
  EXPECT_EQ(fired[1].result, RaidClient::kLeftWithoutReward);
  EXPECT_TRUE(raidChat().empty()) << "the left battle's chat goes with it";
  client_->Stop();
}

}  // namespace
}  // namespace riposte
