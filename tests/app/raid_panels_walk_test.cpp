// The raid battle screen's panels walked in the runner against the in-process game server: three
// scripted players begin their rounds (the boss shakes while they fight), two of them share the
// first place with the reward marks of their places, one goes offline; the time turns red with
// a quarter left and the last round pulses. In a second battle window 29's cards choose the fury
// for the round and buy three tonics (refused at first for want of gems), the round is fought,
// and the battle's end during the fight is told once the player is back on screen 4. Before it
// the tonic card's carousel moves to its strong tonic (drawn mid-move), shows its tip and is
// swiped back. Trees at fixed steps read as their golden texts. A third walk plays as a player
// without developer commands: gems from the store, the chat drawer, window 26 and window 29's
// tonics bought from the game server.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/online_notifier.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_player_card.h"
#include "online/raids/raid_window.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/store_package.h"
#include "platform/ui/event_system.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tests/app/raid_walk_paths.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"

namespace riposte::app {
namespace {

using testing::ClickableAt;
using testing::FileName;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;

using testing::kRaidBattle;
using testing::kRaidBattleFight;
using testing::kRaidOfferFight;
using testing::kRaidOgre;
using testing::kRaidRoundFight;
using testing::kRaidRoundWindow;
using testing::kRaidSwitch;
using testing::kRaidTab;
constexpr const char* kRaidPanelsWalkList = "ListCanvas/RaidBattleScreen/PlayerList";
constexpr const char* kTonicBuy = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot1/Card1/Button";
constexpr const char* kFuryChoose = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot2/Card2/Button";
constexpr const char* kRaidPanelsWalkDamagePage = "FightScreenRoot/ResultPanelC(Clone)/RaidDamagePage(Clone)";
constexpr const char* kRaidPanelsWalkDamageContinue = "FightScreenRoot/ResultPanelC(Clone)/RaidDamagePage(Clone)/Panel/Button";
constexpr const char* kOverDialog = "UiRoot/WindowLayer/Windows/OnlineDialogWindow(Clone)";
constexpr const char* kBoughtClose = "UiRoot/WindowLayer/Windows/OnlineDialogWindow(Clone)/FirstButton";
constexpr const char* kRaidPanelsWalkRefusal = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)";
constexpr const char* kRaidPanelsWalkRefusalClose = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/SecondButton";
constexpr const char* kTonicNext = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot1/Card1/Next";
constexpr const char* kTonicInfo = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot1/Card1/Info";
constexpr const char* kTonicCarousel = "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot1/Card1/Carousel";

engine::Ref<RaidPlayerCard> TonicCard() {
  const auto window = engine::GameObject::Find(kRaidRoundWindow);
  const auto raid = window ? window->GetComponent<RaidWindow>() : nullptr;
  return raid ? raid->GetCard1() : nullptr;
}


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
        {"tab", ClickableAt(kRaidTab), kRaidTab, nullptr, ""},
        {"online list", ClickableAt(kRaidSwitch), kRaidSwitch, nullptr, ""},
        {"boss", ClickableAt(kRaidOgre), kRaidOgre, nullptr, ""},
        {"offer", ClickableAt(kRaidOfferFight), kRaidOfferFight, nullptr, ""},
        {"battle start", [] { return Shown(kRaidBattle) && List() && List()->Count() == 4; }, "", nullptr, ""},
    };
  }

  // The shipped script with the lines given after it.
  std::string Script(const std::string& name, const std::string& more) {
    std::ifstream in(riposte::testing::SourceRoot() / "server/scripts/raid_panels_walk.txt");
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = (tempDir() / name).string();
    std::ofstream(path) << shipped << more;
    return path;
  }

  std::string RunWalk(Walk& walk, const std::string& script, int frames) {
    FollowWalk(walk, "raid panels walk");
    RunnerOptions options;
    options.online = true;
    options.nickname = "Raider_1";
    options.server_script = script;
    options.max_frames = frames;
    return RunOnWalkClock(std::move(options));
  }

  static void ExpectGolden(const std::string& name, const std::string& text) {
    testing::ExpectWalkGolden("raid_panels_walk_", name, testing::WithoutTimeLeft(text));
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
                   "", nullptr, kRaidPanelsWalkList, true});
  // A ten-minute battle: the time hurries from a quarter left (on the time before the last
  // two-minute round), the last round pulses.
  steps.push_back({"hurry", [] { return Boss()->Hurrying(); }, "", nullptr, "", true});
  steps.push_back({"last round", [] { return Boss()->Pulsing(); }, "", nullptr, "", true});
  steps.push_back({"last round shown", [] { return !Boss()->FightControlsShown(); }, "", nullptr, "", true});
  Walk walk(std::move(steps));
  const std::string text =
      RunWalk(walk, Script("short.txt", "raid boss 11 hp 6000 members 4 time 600000 cooldown 120 skip 60 5 factor 0.05\n"), 6000);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  ExpectGolden(FileName("places"), walk.Trees().at("places"));
}

TEST_F(RaidPanelsWalkTest, WindowTwentyNineChoosesTheFuryAndBuysTonicsThenABattleLostInTheFightIsToldOnScreenFour) {
  std::vector<Walk::Step> steps = ToTheBattle();
  steps.push_back({"round window", ClickableAt(kRaidBattleFight), kRaidBattleFight, nullptr, ""});
  steps.push_back({"cards", ShownAt(kFuryChoose), "", nullptr, kRaidRoundWindow});
  // The tonic card's carousel: one step on (drawn while it moves), its tip, a swipe back.
  engine::Vector2 grip;
  // The arrow pressed and let go by hand, so that the next frames see the move.
  steps.push_back({"tonic next", ClickableAt(kTonicNext), "",
                   [&grip] {
                     ASSERT_TRUE(engine::PointerSimulator::ScreenPointOf(engine::GameObject::Find(kTonicNext), grip));
                     engine::InputDriver::SetMousePosition(grip.x, grip.y);
                     engine::InputDriver::SetMouseButton(0, true);
                   },
                   ""});
  steps.push_back({"tonic next pressed", [] { return true; }, "", [] { engine::InputDriver::SetMouseButton(0, false); },
                   ""});
  // A few frames into the move both tonics show, sliding.
  int movingFrames = 0;
  steps.push_back({"tonic moving",
                   [&movingFrames] { return TonicCard() && TonicCard()->carousel->IsMoving() && ++movingFrames >= 11; },
                   "",
                   [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/raid_panels_walk_moving.png"); },
                   ""});
  steps.push_back({"tonic moved",
                   [] { return TonicCard()->CurrentName() == "raid_tonic_strong" && TonicCard()->ArrowsShown(); }, "",
                   nullptr, ""});
  steps.push_back({"tonic info", ClickableAt(kTonicInfo), kTonicInfo, nullptr, ""});
  steps.push_back({"tonic tip", [] { return TonicCard()->DescriptionShown(); }, "",
                   [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/raid_panels_walk_tip.png"); },
                   ""});
  steps.push_back({"swipe", [] { return !TonicCard()->DescriptionShown(); }, "",
                   [&grip] {
                     ASSERT_TRUE(engine::PointerSimulator::ScreenPointOf(engine::GameObject::Find(kTonicCarousel), grip));
                     engine::InputDriver::SetMousePosition(grip.x, grip.y);
                     engine::InputDriver::SetMouseButton(0, true);
                   },
                   ""});
  for (int i = 1; i <= 4; ++i) {
    steps.push_back({"swiping", [] { return true; }, "",
                     [&grip, i] { engine::InputDriver::SetMousePosition(grip.x + 30.0f * static_cast<float>(i), grip.y); },
                     ""});
  }
  steps.push_back({"swiped", [] { return true; }, "", [] { engine::InputDriver::SetMouseButton(0, false); }, ""});
  steps.push_back({"tonic back",
                   [] { return TonicCard()->CurrentName() == "raid_tonic" && !TonicCard()->carousel->IsMoving(); }, "",
                   nullptr, ""});
  steps.push_back({"choose", ClickableAt(kFuryChoose), kFuryChoose, nullptr, ""});
  steps.push_back({"chosen", [] { return PlayerState::GetRoundPotion() == "raid_fury"; }, "", nullptr, ""});
  steps.push_back({"buy shown", ShownAt(kTonicBuy), "", nullptr, kRaidRoundWindow});
  steps.push_back({"cards picture", [] { return true; }, "",
                   [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/raid_panels_walk_cards.png"); },
                   ""});
  // A new player's 20 gems do not pay the three tonics' 30: the purchase is refused and the
  // player told so; with gems earned it goes through and the card counts the tonics.
  steps.push_back({"buy", ClickableAt(kTonicBuy), kTonicBuy, nullptr, ""});
  steps.push_back({"refused", ShownAt(kRaidPanelsWalkRefusal), "", nullptr, kRaidPanelsWalkRefusal});
  steps.push_back({"refusal read", ClickableAt(kRaidPanelsWalkRefusalClose), kRaidPanelsWalkRefusalClose, nullptr, ""});
  steps.push_back({"refusal closed", [] { return !Shown(kRaidPanelsWalkRefusal) && GameData::Profile()->GetGems() == 20; }, "",
                   [] { GameData::AddGems(40, 0, false); }, ""});
  steps.push_back({"buy again", ClickableAt(kTonicBuy), kTonicBuy, nullptr, ""});
  steps.push_back({"bought", ShownAt(kOverDialog), "", nullptr, kOverDialog});
  steps.push_back({"bought picture", [] { return true; }, "",
                   [] { riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/raid_panels_walk_bought.png"); },
                   ""});
  steps.push_back({"bought read", ClickableAt(kBoughtClose), kBoughtClose, nullptr, ""});
  steps.push_back({"tonics counted", [] {
                     return !Shown(kOverDialog) && PlayerState::GetConsumable("raid_tonic") == 4 &&
                            GameData::Profile()->GetGems() == 30;
                   },
                   "", nullptr, kRaidRoundWindow});
  steps.push_back({"fight", ClickableAt(kRaidRoundFight), kRaidRoundFight, nullptr, ""});
  // The battle ends (by the script, 30 s in) while the player fights.
  steps.push_back({"fighting", [] { return RaidClient::Instance().State() == RaidClient::kStateRound; }, "", nullptr, ""});
  steps.push_back({"damage page", ShownAt(kRaidPanelsWalkDamagePage), "", nullptr, ""});
  steps.push_back({"continue", ClickableAt(kRaidPanelsWalkDamageContinue), kRaidPanelsWalkDamageContinue, nullptr, ""});
  steps.push_back({"told back on screen 4", ShownAt(kOverDialog), "", nullptr, kOverDialog});
  Walk walk(std::move(steps));
  const std::string text = RunWalk(walk, Script("end.txt", "raid end 11 30000\n"), 12000);
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
  for (const char* name : {"cards", "buy shown", "refused", "bought", "tonics counted", "told back on screen 4"}) {
    ASSERT_EQ(walk.Trees().count(name), 1u) << name;
    ExpectGolden(FileName(name), walk.Trees().at(name));
  }
}

// A player without developer commands: gems bought from the store, then past the skipped tutorial
// the chat drawer opens from its handle, the online list's switch shows, the hub's league panel
// opens window 26, and window 29 sells a pack of tonics, bought from the game server and counted.
TEST_F(RaidPanelsWalkTest, WithoutDeveloperCommandsTheDrawerALeagueWindowAndWindow29SellTonics) {
  constexpr const char* kHandle = "UiRoot/PanelsB/RaidLobby/Drawer/Handle";
  constexpr const char* kPlace = "HubCanvas/Hub/Header/LeaguePanel/Place";
  constexpr const char* kLeague = "UiRoot/WindowLayer/Windows/LeagueWindow(Clone)";
  constexpr const char* kLeagueClose = "UiRoot/WindowLayer/Windows/LeagueWindow(Clone)/Body/CloseButton";
  const auto drawerOpen = [] { return RaidLobby::Existing() && RaidLobby::Existing()->IsOpen(); };
  std::vector<std::string> packs;
  // The gems come from the store, as a player buys them: the shop's store tab sells a bundle the
  // store delivers.
  const std::string kShop = "HubCanvas/Hub/Tabs/Tab3";
  const std::string kRoot = "InventoryScreen/InventoryCanvas/";
  const std::string kBundle = kRoot + "List/Content/Row_gemBundle";
  const std::string kStorePrice = kRoot + "SlidePanel/PurchasePanel/Buttons/BuyStore";
  const std::string kOverlay = kRoot + "StoreOverlay";
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "", nullptr, ""},
      {"shop", ClickableAt(kShop), kShop, nullptr, ""},
      {"store tab", ClickableAt(kRoot + "Tabs/Tab7"), kRoot + "Tabs/Tab7", nullptr, ""},
      {"gem bundle", ClickableAt(kBundle), kBundle, nullptr, ""},
      {"store price", ClickableAt(kStorePrice), kStorePrice, nullptr, ""},
      {"store asked",
       [kOverlay] { return Shown(kOverlay) && engine::StorePackage::Instance().PurchaseRequests().size() == 1; }, "",
       [] { engine::StorePackage::Instance().DeliverPurchase("com.riposte.gems100", "walk-1", "receipt-1"); }, ""},
      {"gems bought", [kOverlay] { return !Shown(kOverlay) && GameData::Profile()->GetGems() > 20; }, "", nullptr, ""},
      {"home", ClickableAt("HubCanvas/Hub/Tabs/Tab2"), "HubCanvas/Hub/Tabs/Tab2", nullptr, ""},
      {"handle", ClickableAt(kHandle), kHandle, nullptr, ""},
      {"drawer open", drawerOpen, "", nullptr, ""},
      {"handle again", ClickableAt(kHandle), kHandle, nullptr, ""},
      {"drawer closed", [&drawerOpen] { return !drawerOpen() && !RaidLobby::Existing()->IsDrawerMoving(); }, "", nullptr,
       ""},
      {"tab", ClickableAt(kRaidTab), kRaidTab, nullptr, ""},
      {"online list", ClickableAt(kRaidSwitch), kRaidSwitch, nullptr, ""},
      {"league panel", ClickableAt(kPlace), kPlace, nullptr, ""},
      {"league window", ClickableAt(kLeagueClose), kLeagueClose, nullptr, ""},
      {"league closed", [] { return !Shown(kLeague); }, "", nullptr, ""},
      {"boss", ClickableAt(kRaidOgre), kRaidOgre, nullptr, ""},
      {"offer", ClickableAt(kRaidOfferFight), kRaidOfferFight, nullptr, ""},
      {"battle start", [] { return Shown(kRaidBattle) && List() && List()->Count() == 4; }, "", nullptr, ""},
      {"round window", ClickableAt(kRaidBattleFight), kRaidBattleFight, nullptr, ""},
      {"cards", ShownAt(kFuryChoose), "", nullptr, ""},
      {"choose", ClickableAt(kFuryChoose), kFuryChoose, nullptr, ""},
      {"chosen", [] { return PlayerState::GetRoundPotion() == "raid_fury"; }, "", nullptr, ""},
      {"buy", ClickableAt(kTonicBuy), kTonicBuy, nullptr, kRaidRoundWindow},
      {"bought", ShownAt(kOverDialog), "", nullptr, ""},
      {"bought read", ClickableAt(kBoughtClose), kBoughtClose, nullptr, ""},
      {"tonics counted", [] {
         return !Shown(kOverDialog) && PlayerState::GetConsumable("raid_tonic") == 4;
       },
       "",
       [&packs] {
         for (const std::string& line : OnlineRun::InProcessServer()->request_log()) {
           if (line.rfind("BuyPack ", 0) == 0) packs.push_back(line);
         }
       },
       "UiRoot/WindowLayer/Windows/RaidWindow(Clone)/Body/Slot1/Card1"},
  };
  Walk walk(std::move(steps));
  std::ifstream league(riposte::testing::SourceRoot() / "server/scripts/league.txt");
  const std::string leagueLines((std::istreambuf_iterator<char>(league)), std::istreambuf_iterator<char>());
  const std::string text = RunWalk(walk, Script("walk.txt", leagueLines), 12000);
  ASSERT_EQ(walk.Stuck(), "") << (walk.Trees().count("buy") ? walk.Trees().at("buy").substr(0, 6000) : text.substr(text.size() > 6000 ? text.size() - 6000 : 0));
  EXPECT_EQ(text.find("developer"), std::string::npos);
  EXPECT_EQ(packs, std::vector<std::string>{"BuyPack 0"}) << "one purchase, answered";
  ASSERT_EQ(walk.Trees().count("tonics counted"), 1u);
  EXPECT_NE(walk.Trees().at("tonics counted").find("text=\"x4\""), std::string::npos) << walk.Trees().at("tonics counted");
}

}  // namespace
}  // namespace riposte::app
