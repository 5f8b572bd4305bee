// The runner's step hooks show the card of step kind 71 as the screens' card view: the step
// finishes once when the card is closed or destroyed, and a card closed after a reset finishes
// nothing; the entry steps reach screen 4.
#include "app/quest_step_hooks.h"

#include <gtest/gtest.h>

#include <memory>

#include <any>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>
#include "app/ui_fight.h"
#include "content/items/shop_catalog.h"
#include "content/rules/settings_sections.h"
#include "fight/setup/fight_setup.h"
#include "generic/name_code_table.h"
#include "net/callbacks.h"
#include "online/list_screen.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/node_map_panel.h"
#include "online/session/server_session.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "protocol/store_messages.h"
#include "quests/quest_hosts.h"
#include "quests/steps/guide_steps.h"
#include "quests/steps/loop_steps.h"
#include "quests/steps/removal_steps.h"
#include "quests/steps/social_steps.h"
#include "quests/steps/purchase_steps.h"
#include "quests/steps/show_card_step.h"
#include "screens/card_view.h"
#include "screens/inventory_screen.h"
#include "screens/prize_table.h"
#include "screens/windows/loot_reward_window.h"
#include "services/offerwall_service.h"
#include "tests/online/lists/map_fixture.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/realtime_test_server.h"
#include "tests/support/social_kits_fake.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class QuestStepHooksTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    QuestHosts::Modify([](QuestHosts& hosts) { hosts.steps = app::MakeStepHooks(); });
    step.AddHandler(ScriptedStep::kCompleted, ScriptedStep::CompletionCallback(&step, [this](StepData) { ++completed; }));
  }
  void TearDown() override {
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
    LocalizedEngineTest::TearDown();
  }

  ShowCardStep step;
  int completed = 0;
};

TEST_F(QuestStepHooksTest, TheStepWaitsForTheCardViewAndFinishesOnceWhenItCloses) {
  step.Start(nullptr);
  engine::Ref<CardView> card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->text);
  EXPECT_EQ(card->text->GetText(), "Clans fight raids together.");  // the sample card text
  EXPECT_EQ(completed, 0);
  card->Close();
  card->Close();
  Frame();
  EXPECT_FALSE(card);
  EXPECT_EQ(completed, 1);
}

// A quest step's received loot opens window 31 with that loot as its row.
TEST_F(QuestStepHooksTest, AReceivedLootOpensTheLootRewardWindow) {
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  LootRewardWindow::RegisterPrefab();
  protocol::Loot loot;
  loot.set_gems(7);
  loot.set_rating(3);
  StepHooks::Current().ShowLootReward(loot);
  Frames(2);
  const std::vector<WindowRef> open = WindowManager::Instance().OpenWindows();
  ASSERT_FALSE(open.empty());
  auto window = engine::RefCast<LootRewardWindow>(open.back());
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->loot);
  EXPECT_EQ(window->loot->get_gems(), 7);
  EXPECT_EQ(window->lootRow->GetEntries().size(), 2u);
  WindowManager::ResetForTests();
  UiRoot::ResetForTests();
  WindowStack::ResetForTests();
  UiRoot::ClearRegisteredPrefabs();
}

// The offer wall's three script events reach a step's handler through the runner's hooks, with
// their placement, until the handler is removed.
TEST_F(QuestStepHooksTest, TheOfferWallsEventsReachAHandlerUntilItIsRemoved) {
  class Placement : public IAdPlacement {
   public:
    bool IsReady() override { return true; }
    void Show(int) override {}
    void Request(int) override {}
  };
  auto placement = std::make_shared<Placement>();
  OfferwallService::Create({{OfferwallService::kBonusVideo, placement}});
  StepHooks& hooks = StepHooks::Current();
  std::vector<std::pair<int, int>> heard;
  const int handle = hooks.AddOfferwallHandler([&heard](int event, int key) { heard.emplace_back(event, key); });
  hooks.ShowOfferwallPlacement(12);
  hooks.ShowOfferwallPlacement(OfferwallService::kBonusVideo);
  Callbacks::SafeInvoke(placement->Closed, OfferwallService::kBonusVideo);
  const std::vector<std::pair<int, int>> expected = {{StepHooks::kOfferwallNoContent, 12},
                                                     {StepHooks::kOfferwallNotShown, 12},
                                                     {StepHooks::kOfferwallDismissed, OfferwallService::kBonusVideo}};
  EXPECT_EQ(heard, expected);
  hooks.RemoveOfferwallHandler(handle);
  hooks.ShowOfferwallPlacement(12);
  EXPECT_EQ(heard, expected);
}

TEST_F(QuestStepHooksTest, ACardDestroyedUnclosedStillFinishesTheStepOnce) {
  step.Start(nullptr);
  engine::Ref<CardView> card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  engine::Object::Destroy(card->gameObject());
  Frame();
  EXPECT_FALSE(card);
  EXPECT_EQ(completed, 1);
}

TEST_F(QuestStepHooksTest, ACardClosedAfterAResetFinishesNothing) {
  step.Start(nullptr);
  engine::Ref<CardView> card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  step.Reset();
  card->Close();
  Frame();
  EXPECT_EQ(completed, 0);
}

// Screen 4 over two small maps, the profile's entry steps run through the runner's hooks.
class ListScreenStepsTest : public QuestStepHooksTest {
 protected:
  void SetUp() override {
    QuestStepHooksTest::SetUp();
    ScriptedStep::RegisterBuiltInKinds();
    ASSERT_TRUE(document_.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    GameData::GetFirstGroups() = {testing::MakeMap("north", {{"tower", "camp"}}),
                                  testing::MakeMap("south", {{"tower", "fort"}})};
  }
  void TearDown() override {
    if (screen_) engine::Object::DestroyImmediate(screen_->gameObject());
    GameData::GetFirstGroups().clear();
    GameData::SetProfile(nullptr);
    QuestStepHooksTest::TearDown();
  }
  void Run(const std::string& xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    auto run = ScriptedStep::Create(doc.first_child().name());
    ASSERT_TRUE(run) << xml;
    run->Load(doc.first_child());
    run->Start(std::make_shared<StageVariables>());
    Frames(2);
  }
  std::string CurrentMap() const {
    auto view = screen_->controller->CurrentView();
    return view && view->Map() ? view->Map()->Name : "none";
  }

  pugi::xml_document document_;
  engine::Ref<ListScreen> screen_;
};

TEST_F(ListScreenStepsTest, TheEntryStepsSelectOnScreenFourWhileItIsThere) {
  StepHooks& hooks = StepHooks::Current();
  EXPECT_FALSE(hooks.HasEntryListScreen());
  Run("<showListEntry name='south' count='0'/>");  // nothing to reach, nothing done

  screen_ = ListScreenBuilder::Build();
  Frames(3);
  ASSERT_TRUE(hooks.HasEntryListScreen());
  ASSERT_EQ(CurrentMap(), "north");
  Run("<showListEntry name='south' count='0'/>");
  EXPECT_EQ(CurrentMap(), "south");
  Run("<selectListEntry key='north|camp' count='0'/>");
  EXPECT_EQ(CurrentMap(), "north");
  EXPECT_EQ(GameData::Profile()->GetPrimaryEntryKey().GetPrefix(), "north|camp");

  // A reset makes the maps again and shows the profile's pick.
  GameData::Profile()->SetPrimaryEntryKeyText("south|fort");
  hooks.RebuildEntryList();
  Frames(60);
  EXPECT_EQ(CurrentMap(), "south");
  EXPECT_EQ(screen_->Mode(), 0);
}

// Over the shipped data: an opponent's window attribute names its prize table; an opponent
// without one, or a set-up that is not there, gives nothing to roll.
class OpponentWindowObjectsTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    std::filesystem::copy_file(riposte::testing::SourceAssets() / "data" / "prize_tables.xml",
                               resources() / "data" / "prize_tables.xml");
    // The steps' kinds, as the game's quest services register them; a test run alone has no
    // earlier test that did.
    ScriptedStep::RegisterBuiltInKinds();
  }

  // Starts the step the element makes; `finished` counts the completions of every step run.
  void RunStep(const std::string& xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    steps_.push_back(ScriptedStep::Create(doc.first_child().name()));
    steps_.back()->Load(doc.first_child());
    steps_.back()->AddHandler(ScriptedStep::kCompleted,
                              ScriptedStep::CompletionCallback(steps_.back().get(), [this](StepData) { ++finished; }));
    steps_.back()->Start(std::make_shared<StageVariables>());
  }

  int finished = 0;

 private:
  std::vector<std::unique_ptr<ScriptedStep>> steps_;
};

TEST_F(OpponentWindowObjectsTest, AnOpponentsWindowIsItsPrizeTable) {
  StartGame();
  ASSERT_TRUE(PrizeTables::LoadBuiltIn());
  app::GameStepHooks hooks;
  const std::vector<std::any> first = hooks.OpponentWindowObjects("campaign|first|f1");
  ASSERT_EQ(first.size(), 1u);
  const auto* table = std::any_cast<PrizeTablePtr>(&first[0]);
  ASSERT_TRUE(table && *table);
  EXPECT_EQ((*table)->name, "first_fight");
  const std::vector<std::any> second = hooks.OpponentWindowObjects("campaign|first|f2");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FALSE(second[0].has_value());
  EXPECT_TRUE(hooks.OpponentWindowObjects("campaign|first|nothing").empty());
}

// A set-up's rewards may name the table the window after the result rolls.
TEST_F(OpponentWindowObjectsTest, ASetupsRewardsNameTheWindowAfterTheResult) {
  StartGame();
  ASSERT_TRUE(PrizeTables::LoadBuiltIn());
  app::GameFightEndHost host;
  const FightSetupPtr champion = GameData::FindByKeyText("campaign|ladder|l2");
  ASSERT_TRUE(champion);
  const std::shared_ptr<void> argument = host.AfterFightWindowArgument(champion.get());
  ASSERT_TRUE(argument);
  EXPECT_EQ(std::static_pointer_cast<const PrizeTable>(argument)->name, "champion");
  EXPECT_FALSE(host.AfterFightWindowArgument(GameData::FindByKeyText("campaign|first|f1").get()));
  EXPECT_FALSE(host.AfterFightWindowArgument(nullptr));
}

// The social step goes through the social service to the platform's kit: the kit's one result
// picks the chain, a second result of the same action picks nothing; the headless kit fails a
// log-in and a request and reports a log-out done, each at once; a log-out the kit does not
// finish picks the failure once the wait is over.
class SocialStepHooksTest : public QuestStepHooksTest {
 protected:
  void TearDown() override {
    social::SocialKit::ResetForTests();
    QuestStepHooksTest::TearDown();
  }
  // The branch a social step of the type took: "yes", "no" or "" while it waits.
  std::string Branch(const char* type) {
    pugi::xml_document doc;
    const std::string xml = std::string("<facebookAction type='") + type +
                            "'><yes><empty/></yes><no><setVariable name='social_no' value='1'/></no></facebookAction>";
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    auto action = std::make_unique<FacebookActionStep>();
    action->Load(doc.first_child());
    taken_.clear();
    action->Yes.AddHandler(StepChain::kCompleted, StepChain::Callback(action.get(), [this](StepData) { taken_ += "yes"; }));
    action->No.AddHandler(StepChain::kCompleted, StepChain::Callback(action.get(), [this](StepData) { taken_ += "no"; }));
    action->Start(std::make_shared<StageVariables>());
    if (kit && !kit->answer) {
      kit->Report(true);
      kit->Report(false);
    }
    steps_.push_back(std::move(action));
    return taken_;
  }
  std::string taken_;
  std::shared_ptr<testing::RecordingSocialKit> kit;
  std::vector<std::unique_ptr<FacebookActionStep>> steps_;
};

TEST_F(SocialStepHooksTest, TheKitsOneResultPicksTheChainAndTheHeadlessKitAnswersAtOnce) {
  EXPECT_EQ(Branch("login"), "no");
  EXPECT_EQ(Branch("logout"), "yes");
  EXPECT_EQ(Branch("appRequest"), "no");

  kit = std::make_shared<testing::RecordingSocialKit>();
  native::SocialKit::Install(kit);
  EXPECT_EQ(Branch("login"), "yes");
  EXPECT_EQ(Branch("appRequest"), "yes");
  ASSERT_EQ(kit->asked.size(), 2u);
  EXPECT_EQ(kit->asked[0], "log in");
  EXPECT_EQ(kit->asked[1].rfind("request ", 0), 0u);
  kit->answer = false;
  EXPECT_EQ(Branch("logout"), "");
  EXPECT_TRUE(PumpUntil([&] { return !taken_.empty(); }, 1.0));
  EXPECT_EQ(taken_, "no");
}

// The tutorial's free gift on the inventory screen's purchase panel: the panel
// shows the gift, its buy button (taken over by the step) buys it for coins and the step ends;
// a second run finds it owned and ends at once; without the screen the step ends with an error.
TEST_F(OpponentWindowObjectsTest, TheFreeGiftIsBoughtOnTheInventoryScreensPanel) {
  StartGame();
  QuestHosts::Modify([](QuestHosts& hosts) { hosts.steps = app::MakeStepHooks(); });
  const std::string before = TutorialSettings::Instance().GiftItemId;
  const std::string gift = "potion";
  TutorialSettings::Instance().GiftItemId = gift;
  // The shipped catalogue's potion.
  const ShopItemPtr product = ShopCatalog::Instance().FindById(gift);
  ASSERT_TRUE(product && product->CoinPrice > 0);
  PlayerProfile& profile = *GameData::Profile();
  profile.SetCoins(product->CoinPrice + 5);
  int completed = 0;
  GiftPurchaseStep step;
  step.AddHandler(ScriptedStep::kCompleted, ScriptedStep::CompletionCallback(&step, [&](StepData) { ++completed; }));

  step.Start(nullptr);
  EXPECT_EQ(completed, 1) << "no inventory screen: nothing to wait for";
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "purchase panel"));

  auto screenObject = engine::GameObject::Create("InventoryScreen");
  const engine::Ref<InventoryScreen> screen = screenObject->AddComponent<InventoryScreen>();
  ASSERT_TRUE(InventoryScreen::Instance());
  step.Start(nullptr);
  EXPECT_EQ(completed, 1);
  const engine::Ref<PurchasePanel> panel = screen->purchasePanel;
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  ASSERT_EQ(panel->Product(), product);
  EXPECT_TRUE(MarkerFlag::IsMarked(panel->buyButton.get()));
  EXPECT_EQ(screen->get_Selected().definition, product);
  EXPECT_EQ(panel->titleLabel->text(), product->Title);
  panel->buyButton->onClick().Invoke();
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(profile.GetInventory().FindItem(gift));
  EXPECT_EQ(profile.GetCoins(), 5);
  EXPECT_FALSE(MarkerFlag::IsMarked(panel->buyButton.get()));

  step.Start(nullptr);
  EXPECT_EQ(completed, 3) << "owned already";
  EXPECT_EQ(profile.GetCoins(), 5);
  engine::Object::DestroyImmediate(screenObject.get());
  TutorialSettings::Instance().GiftItemId = before;
}

// The gift step through the runner's hooks, asked of a server session on loopback: the server's
// gift credits its gems once and runs the yes chain, a used gift runs the no chain, and a session
// without a client answers at once as cancelled.
TEST_F(OpponentWindowObjectsTest, AGiftIsAskedOfTheServerSessionOverLoopback) {
  using Server = testing::RealtimeTestServer;
  using protocol::RequestEntries;
  StartGame();
  QuestHosts::Modify([](QuestHosts& hosts) { hosts.steps = app::MakeStepHooks(); });
  protocol::CommandTypeRegistry::RegisterAll();
  Server server;
  server.SetExtensionScript([](const Server::Message& request) {
    auto asked = protocol::ProtocolSerializer::Deserialize<protocol::Str>(
        request.params->GetByteArray(RequestEntries::kData)->bytes());
    auto answer = engine::realtime::ParamObject::New();
    answer->PutInt(RequestEntries::kRequestId, request.params->GetInt(RequestEntries::kRequestId));
    if (request.command != protocol::Command::ReceiveGift || asked->get_value() != "spring") {
      answer->PutInt(RequestEntries::kStatus, StepHooks::kGiftUsedCode);
      return std::vector<Server::Message>{{request.command, answer}};
    }
    protocol::ReceiveGiftResponse gift;
    auto loot = std::make_shared<protocol::Loot>();
    loot->set_gems(7);
    loot->set_loot_container_name("gift_box");
    gift.set_loot(loot);
    answer->PutInt(RequestEntries::kStatus, 0);
    answer->PutByteArray(RequestEntries::kData,
                         std::make_shared<engine::realtime::ByteArray>(protocol::ProtocolSerializer::Serialize(gift)));
    return std::vector<Server::Message>{{request.command, answer}};
  });
  auto session = std::make_shared<ServerSession>();
  ServerSession::SetCurrent(session);
  auto pump = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      session->WaitForEvents(std::chrono::milliseconds(5));
      Frame();
    }
    return done();
  };
  session->Connect(server.Settings());
  ASSERT_TRUE(pump([&] { return session->Connected(); }));

  std::vector<std::unique_ptr<ReceiveGiftStep>> steps;
  auto run = [&](const char* name) {
    pugi::xml_document doc;
    const std::string xml = std::string("<receiveGift name='") + name + "'><yes><empty/></yes><no><empty/></no></receiveGift>";
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    auto step = std::make_unique<ReceiveGiftStep>();
    step->Load(doc.first_child());
    auto taken = std::make_shared<std::string>();
    step->Yes.AddHandler(StepChain::kCompleted, StepChain::Callback(step.get(), [taken](StepData) { *taken += "yes"; }));
    step->No.AddHandler(StepChain::kCompleted, StepChain::Callback(step.get(), [taken](StepData) { *taken += "no"; }));
    step->Start(std::make_shared<StageVariables>());
    pump([&] { return !taken->empty(); });
    Frames(10);
    steps.push_back(std::move(step));
    return *taken;
  };
  PlayerProfile& profile = *GameData::Profile();
  const auto gems = profile.GetGems();
  EXPECT_EQ(run("spring"), "yes");
  EXPECT_EQ(profile.GetGems(), gems + 7);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].command, protocol::Command::ReceiveGift);
  EXPECT_EQ(run("autumn"), "no");
  EXPECT_EQ(profile.GetGems(), gems + 7);

  session->Disconnect();
  EXPECT_EQ(run("spring"), "no");
  EXPECT_EQ(server.requests().size(), 2u) << "nothing sent without a client";
  EXPECT_EQ(profile.GetGems(), gems + 7);
  ServerSession::SetCurrent(nullptr);
}

// The tab and entry steps on the real inventory screen: the shop step selects the catalogue item
// at its tab at once, the details step clears it, and the view goes with the screen.
TEST_F(OpponentWindowObjectsTest, TheShopStepsSelectOnTheInventoryScreen) {
  StartGame();
  QuestHosts::Modify([](QuestHosts& hosts) { hosts.steps = app::MakeStepHooks(); });
  ASSERT_TRUE(ShopCatalog::Instance().FindById("potion"));
  auto screenObject = engine::GameObject::Create("InventoryScreen");
  const engine::Ref<InventoryScreen> screen = screenObject->AddComponent<InventoryScreen>();
  ASSERT_TRUE(StepHooks::Current().InventoryScreen());
  RunStep("<inventoryTab tab='" + NameCodeTable::GetName(3) + "' product='potion'/>");
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(screen->get_Selected().definition);
  EXPECT_EQ(screen->get_Selected().definition->Id, "potion");
  EXPECT_EQ(screen->Section(), 3);
  EXPECT_TRUE(StepHooks::Current().InventoryScreen()->ShowsProduct("potion"));
  RunStep("<closeItemDetails/>");
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(screen->get_Selected().definition);

  engine::Object::DestroyImmediate(screenObject.get());
  EXPECT_FALSE(StepHooks::Current().InventoryScreen());
}

// The guided steps on the real inventory screen's panels: the buy tutorial selects the tab's
// last product a player can still buy and ends on the open slide panel; the toggle tutorial
// waits for the slide panel's button, which closes the panel and switches the list off; the
// offer step's marker is the product row's sale mark.
TEST_F(OpponentWindowObjectsTest, TheGuidedStepsActOnTheInventoryScreensPanels) {
  StartGame();
  QuestHosts::Modify([](QuestHosts& hosts) { hosts.steps = app::MakeStepHooks(); });
  auto screenObject = engine::GameObject::Create("InventoryScreen");
  const engine::Ref<InventoryScreen> screen = screenObject->AddComponent<InventoryScreen>();
  screen->EnsurePanels();
  ASSERT_EQ(screen->GetTabKind(), 1);
  const auto& weapons = screen->itemList->Entries();
  ASSERT_FALSE(weapons.empty());

  RunStep("<tutorialBuy/>");
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(screen->get_Selected().definition);
  EXPECT_EQ(screen->get_Selected().definition, weapons.back()) << "the last one a player can buy";
  EXPECT_TRUE(screen->slidePanel->IsOpen());

  RunStep("<toggleTutorial/>");
  EXPECT_EQ(finished, 1) << "waits for the panel's button";
  ASSERT_TRUE(screen->slidePanel->button);
  screen->slidePanel->button->onClick().Invoke();
  for (int frame = 0; frame < 120 && finished < 2; ++frame) Frame();
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(screen->slidePanel->IsOpen());
  EXPECT_FALSE(screen->itemList->IsOn());

  screen->SelectTab(7, "");
  const auto view = StepHooks::Current().InventoryScreen();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->EntryCount(0), static_cast<int>(screen->itemList->Entries().size()));
  const auto row = screen->itemList->RowOf("gemBundle");
  ASSERT_TRUE(row);
  row->offerMarker->SetActive(true);
  EXPECT_TRUE(view->HideOfferMarker("gemBundle"));
  EXPECT_FALSE(row->offerMarker->activeSelf());
  EXPECT_FALSE(view->HideOfferMarker("sabre")) << "not a row of this tab";
  engine::Object::DestroyImmediate(screenObject.get());
}

}  // namespace
}  // namespace riposte
