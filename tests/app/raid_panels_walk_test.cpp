// The raid battle screen's panels walked in the runner against the in-process game server: three
// scripted players begin their rounds (the boss shakes while they fight), two of them share the
// first place with the reward marks of their places, one goes offline; the time turns red with
// a quarter left and the last round pulses. In a second battle window 29's cards choose the fury
// for the round and buy tonics, the round is fought, and the battle's end during the fight is
// told once the player is back on screen 4. Trees at fixed steps read as their golden texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/source_files.h"
#include "tools/game_server/game_server.h"

namespace riposte::app {
namespace {

using testing::ClickableAt;
using testing::FileName;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;

constexpr const char* kTab = "HubCanvas/Hub/Tabs/Tab4";
constexpr const char* kSwitch = "ListCanvas/Switch/Second";
constexpr const char* kOgre = "ListCanvas/Page_0_raids/List/ListContent(Clone)/MapView(Clone)/ogre";
constexpr const char* kOfferFight = "ListCanvas/OfferLayer/OfferPanel(Clone)/FightButton";
constexpr const char* kBattle = "ListCanvas/RaidBattleScreen";
constexpr const char* kBoss = "ListCanvas/RaidBattleScreen/BossPanel";
constexpr const char* kList = "ListCanvas/RaidBattleScreen/PlayerList";
constexpr const char* kBattleFight = "ListCanvas/RaidBattleScreen/BossPanel/FightButton";
constexpr const char* kBattleExit = "ListCanvas/RaidBattleScreen/BossPanel/ExitButton";
constexpr const char* kRoundWindow = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)";
constexpr const char* kRoundFight = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/FightButton";
constexpr const char* kTonicBuy = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot1/Card1/Button";
constexpr const char* kFuryChoose = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot2/Card2/Button";
constexpr const char* kOverDialog = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr std::int64_t kBattleMs = 3600000;

engine::Ref<RaidBossPanel> Boss() {
  const auto screen = RaidBattleScreen::Current();
  return screen ? screen->BossPanel() : nullptr;
}

engine::Ref<RaidPlayerListPanel> List() {
  const auto screen = RaidBattleScreen::Current();
  return screen ? screen->PlayerList() : nullptr;
}

class RaidPanelsWalkTest : public testing::RunnerWalkTest {
 protected:
  static std::vector<Walk::Step> ToTheBattle() {
    return {
        {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
         [] { GameData::Profile()->SetRaidListSwitch(true); }, ""},
        {"tab", ClickableAt(kTab), kTab, nullptr, ""},
        {"online list", ClickableAt(kSwitch), kSwitch, nullptr, ""},
        {"boss", ClickableAt(kOgre), kOgre, nullptr, ""},
        {"offer", ClickableAt(kOfferFight), kOfferFight, nullptr, ""},
        {"battle start", [] { return Shown(kBattle) && List() && List()->Count() == 4; }, "", nullptr, ""},
    };
  }

  std::string RunWalk(Walk& walk) {
    steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "raid panels walk", [&] { walk.OnFrame(); });
    RunnerOptions options;
    options.online = true;
    options.nickname = "Raider_1";
    options.server_script =
        (riposte::testing::SourceRoot() / "tools/game_server/scripts/raid_panels_walk.txt").string();
    options.max_frames = 12000;
    return RunOnWalkClock(std::move(options));
  }

  static void ExpectGolden(const std::string& name, const std::string& text) {
    testing::ExpectWalkGolden("raid_panels_walk_", name, text);
  }
};

TEST_F(RaidPanelsWalkTest, OthersFightingShakeTheBossThePlacesMoveTheTimeRunsRedAndTheLastRoundPulses) {
  std::vector<Walk::Step> steps = ToTheBattle();
  steps.push_back({"three fighting", [] { return List()->CountInRound() == 3; }, "", nullptr, ""});
  steps.push_back({"shake", [] { return Boss()->Shaking(); }, "", nullptr, ""});
  steps.push_back({"places", [] {
                     const auto rows = List()->Cards();
                     return List()->CountInRound() == 0 && rows.size() == 4 && rows[2]->Damage() == 200 &&
                            !List()->IsDirty();
                   },
                   "", nullptr, kList});
  // Three quarters of the battle go by on the server.
  steps.push_back({"hurry", [] { return Boss()->Hurrying(); }, "",
                   [] { OnlineRun::InProcessServer()->AdvanceClock(kBattleMs * 3 / 4); }, ""});
  steps.push_back({"last round", [] { return Boss()->Pulsing(); }, "",
                   [] { OnlineRun::InProcessServer()->AdvanceClock(kBattleMs / 4 - 30000); }, ""});
  steps.push_back({"last round shown", [] { return !Boss()->FightControlsShown(); }, "", nullptr, ""});
  Walk walk(std::move(steps));
  const std::string text = RunWalk(walk);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  ExpectGolden(FileName("places"), walk.Trees().at("places"));
}

TEST_F(RaidPanelsWalkTest, WindowTwentyNineChoosesAndBuysThenABattleLostInTheFightIsToldOnScreenFour) {
  std::vector<Walk::Step> steps = ToTheBattle();
  steps.push_back({"round window", ClickableAt(kBattleFight), kBattleFight, nullptr, ""});
  steps.push_back({"cards", ShownAt(kFuryChoose), "", nullptr, kRoundWindow});
  steps.push_back({"choose", ClickableAt(kFuryChoose), kFuryChoose, nullptr, ""});
  steps.push_back({"chosen", [] { return PlayerState::GetRoundPotion() == "raid_fury"; }, "", nullptr, ""});
  steps.push_back({"buy", ClickableAt(kTonicBuy), kTonicBuy, nullptr, ""});
  steps.push_back({"bought", [] { return PlayerState::GetConsumable("raid_tonic") == 4; }, "", nullptr, kRoundWindow});
  steps.push_back({"fight", ClickableAt(kRoundFight), kRoundFight, nullptr, ""});
  // The battle's time runs out while the player fights.
  steps.push_back({"fighting", [] { return RaidClient::Instance().State() == RaidClient::kStateRound; }, "",
                   [] { OnlineRun::InProcessServer()->AdvanceClock(kBattleMs + 20000); }, ""});
  steps.push_back({"told back on screen 4", ShownAt(kOverDialog), "", nullptr, kOverDialog});
  Walk walk(std::move(steps));
  const std::string text = RunWalk(walk);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  for (const char* name : {"cards", "bought", "told back on screen 4"}) {
    ASSERT_EQ(walk.Trees().count(name), 1u) << name;
    ExpectGolden(FileName(name), walk.Trees().at(name));
  }
}

}  // namespace
}  // namespace riposte::app
