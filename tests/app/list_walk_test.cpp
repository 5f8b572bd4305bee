// A walk through the purchase windows and screen 4 in the runner on the manual clock, over the
// shipped data, through the event system: on screen 2 window 19 opens by its opener with the
// first fight's prize table, rolls to the snap and the win and leaves; window 15 opens with its
// tab header, the second tab is chosen and it closes; purchases and a restore run through the
// store overlay over the platform's store: a delivered one to trigger 10 with its shop item and
// one grant, saved at once and confirmed to the store, a restore quietly, a failed one to trigger 20, a cancelled one to nothing. Then the hub's tab opens
// screen 4: a row button takes the list to the second map and back, a key moves the
// selection, the list slides closed and open, the currencies' dropdown opens and closes, with
// the profile's gems and coins and one server currency left the bar shows them at the profile's
// balances and a tapped card names its currency until a key, and confirm
// opens the selected keep's panel, a raid's, over the screen. The trees at fixed steps read as their golden
// and no input layer is left blocked.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/runner_walk_fixture.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "content/items/shop_catalog.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "core/util/stage_variables.h"
#include "online/list_screen.h"
#include "online/lists/currency_cards.h"
#include "online/lists/currency_display.h"
#include "online/online_session.h"
#include "online/lists/list_screen_controller.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/store_package.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "screens/prize_roll_window.h"
#include "screens/prize_table.h"
#include "screens/windows/container_dialog_window.h"
#include "services/service_panel.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/source_files.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"
#include "tests/support/game_services_install.h"

namespace riposte::app {
namespace {

constexpr long long kListWalkHubFrame = 400;
constexpr const char* kListWalkGolden = "tests/screens/golden/list_walk_tree.txt";
constexpr const char* kListWalkWindows = "UiRoot/WindowLayer/Windows/";

using testing::AnyInputLayerBlocked;
using testing::ClickOn;
using testing::Tap;

PointerAction ClickAt(float x, float y, long long frame) {
  PointerAction click;
  click.kind = PointerAction::Kind::Click;
  click.x = x;
  click.y = y;
  click.frame = frame;
  return click;
}

class ListWalkTest : public testing::RunnerWalkTest {};

TEST_F(ListWalkTest, WindowsNineteenAndFifteenTheStoreAndScreenFourUpToARaidPanel) {
  StartWalkClock();
  const long long at = kListWalkHubFrame;
  // The list screen's part starts here.
  const long long list = at + 1700;
  RunnerOptions options = WalkOptions();
  options.max_frames = list + 420;
  const std::string roll =
      std::string(kListWalkWindows) + "PrizeRollWindow(Clone)/Content/RollButton";
  const std::string leave =
      std::string(kListWalkWindows) + "PrizeRollWindow(Clone)/Content/LeaveButton";
  options.pointer_actions = {
      ClickOn(roll, at + 40),
      ClickOn(leave, at + 1300),
      ClickOn(std::string(kListWalkWindows) + "PagedDialogWindow(Clone)/SecondButton", at + 1320),
      ClickOn("HubCanvas/Hub/Tabs/Tab4", list),
      ClickOn("ListCanvas/Lists/Row/Buttons/RowButton1", list + 40),
      ClickOn("ListCanvas/Lists/Row/Buttons/RowButton0", list + 80),
      ClickOn("ListCanvas/Currencies/Dropdown/Button", list + 250),
      ClickAt(640.0f, 200.0f, list + 280),
      ClickOn("ListCanvas/Currencies/Bar/Row/CurrencyCard(Clone)/Button", list + 310),
  };
  // Confirm opens the selected keep's panel; the keep is a raid, and its fight button leads to the
  // raid window, so the walk stays on screen 4 (the panel's fights are entered in their own tests).
  options.key_actions = {Tap(engine::KeyCode::RightArrow, list + 120), Tap(engine::KeyCode::Return, list + 320),
                         Tap(engine::KeyCode::Return, list + 340)};

  std::vector<std::string> problems;
  std::string trees;
  struct Seen {
    bool rollOpened = false, rolled = false, won = false, rollLeft = false, leaveAsked = false;
    bool containerOpened = false, secondTab = false, containerClosed = false;
    std::vector<int> storeTriggers;
    std::string boughtItem = "?";
    // The delivered bundle: the gems it gave, its ledger records, on disk, confirmed.
    std::int64_t gemsBefore = -1, gemsGained = -1, bundleGems = -1;
    int grantRecords = -1;
    bool grantOnDisk = false, storeConfirmed = false;
    bool restoredQuietly = false;
    long long wonAt = -1, restoredAt = -1;
    bool listOpened = false, secondMap = false, backToFirst = false, keyMoved = false;
    bool slidClosed = false, slidOpen = false, dropdownOpen = false, dropdownClosed = false;
    bool barShown = false, tooltipShown = false, tooltipHidden = false;
    // The bar's cards by name and amount, and the profile's balances at the same frame.
    std::vector<std::pair<std::string, std::int64_t>> barCards, profileBalances;
    std::string tooltipAlias;
    int screenAtEnd = -1;
    bool layersAtStart = true, layersAfterWindows = true, layersOnList = true;
  } seen;
  const auto dump = [&trees](const char* label, const char* root) {
    if (auto go = engine::GameObject::Find(root)) {
      trees += std::string("== ") + label + "\n" + engine::HierarchyDump::DescribeTree(*go);
    }
  };
  const auto window = [](const char* name) {
    return engine::GameObject::Find(std::string(kListWalkWindows) + name);
  };
  engine::Ref<ContainerDialogWindow> container;
  engine::Ref<ServicePanel> store;
  std::shared_ptr<GameServices> runnerServices;
  std::shared_ptr<riposte::testing::RecordingGameServices> scripts;
  std::string selectedBefore;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    if (step == 0) {
      seen.layersAtStart = AnyInputLayerBlocked();
      engine::Random::InitState(57);
      WindowHelpers::ShowWindow19(PrizeTables::Find("first_fight"), 0, 0, "");
    }
    if (step == 30) {
      seen.rollOpened = static_cast<bool>(window("PrizeRollWindow(Clone)"));
      dump("window 19 opened", "UiRoot/WindowLayer/Windows/PrizeRollWindow(Clone)/Content");
    }
    if (auto go = window("PrizeRollWindow(Clone)")) {
      auto prize = go->GetComponent<PrizeRollWindow>();
      if (prize && prize->state() != PrizeRollWindow::kOpen) seen.rolled = true;
      if (prize && prize->state() == PrizeRollWindow::kGranted && !prize->busy() && seen.wonAt < 0) seen.wonAt = step;
      if (prize && step == 1280) {
        seen.won = prize->state() == PrizeRollWindow::kGranted && !prize->busy();
        if (!seen.won) problems.push_back("window 19 at 1280: state " + std::to_string(prize->state()) +
                                          (prize->busy() ? " busy" : ""));
        dump("window 19 after the win", "UiRoot/WindowLayer/Windows/PrizeRollWindow(Clone)/Content");
      }
    }
    if (step == 1340) {
      seen.rollLeft = !window("PrizeRollWindow(Clone)") || !window("PrizeRollWindow(Clone)")->activeInHierarchy();
      seen.leaveAsked = !window("PagedDialogWindow(Clone)") || !window("PagedDialogWindow(Clone)")->activeInHierarchy();
    }
    if (step == 1360) {
      std::vector<DisplayItem> rows;
      DisplayItem text("container_sample_text", "");
      text.kind = 0;
      DisplayItem link("container_sample_link", "");
      link.kind = 2;
      link.text3 = "https://riposte.example/help";
      rows = {text, link};
      container = engine::RefCast<ContainerDialogWindow>(WindowHelpers::ShowContainerDialog(
          rows, "container_sample_title", "button_ok", "button_cancel", [](const WindowResult&) {}, 1, 0, true, true,
          "container_sample_tabs", ContainerDialogArgs::kTabModeSecond, WindowHelpers::kAllAliases));
    }
    if (step == 1380) {
      seen.containerOpened = container && container->gameObject()->activeInHierarchy();
      if (container && container->tabGroup) container->tabGroup->Toggle();
    }
    if (step == 1390) {
      seen.secondTab = container && container->firstButton && container->firstButton->interactable();
      dump("window 15 on its second tab", "UiRoot/WindowLayer/Windows/ContainerDialogWindow(Clone)");
      WindowManager::Instance().CloseAll();
    }
    if (step == 1420) {
      seen.containerClosed = !container || !container->gameObject()->activeInHierarchy();
      runnerServices = ProfileHosts::Current().gameServices;
      scripts = std::make_shared<riposte::testing::RecordingGameServices>();
      scripts->context = std::make_shared<StageVariables>();
      InstallTestGameServices(scripts);
      store = engine::GameObject::Create("ServicePanel")->AddComponent<ServicePanel>();
      store->Show();
      if (auto item = ShopCatalog::Instance().FindById("gemBundle")) {
        store->Buy(*item);
      } else {
        problems.push_back("no gem bundle in the shop");
      }
    }
    // The store's answers: the bundle delivered, a quiet restore, a failed and a cancelled
    // purchase.
    auto& package = engine::StorePackage::Instance();
    if (step == 1430) package.DeliverPurchase("com.riposte.gems100", "T-57", "receipt");
    if (step == 1429) {
      if (const auto& profile = GameData::Profile()) seen.gemsBefore = profile->GetGems();
    }
    if (step == 1440) {
      seen.boughtItem = scripts->context->subject.value_or("");
      if (const auto& profile = GameData::Profile()) seen.gemsGained = profile->GetGems() - seen.gemsBefore;
      if (auto item = ShopCatalog::Instance().FindById("gemBundle")) seen.bundleGems = item->GetGemAmount();
      seen.grantRecords = 0;
      for (const auto& record : PlayerProfile::GetSharedValues().Finished()) {
        if (record.text3 == "T-57") ++seen.grantRecords;
      }
      std::ifstream saved(GameData::GetUserFilePath(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
      seen.grantOnDisk = bytes.find("T-57") != std::string::npos;
      seen.storeConfirmed = package.PendingPurchases().empty() && !package.Confirmed().empty();
      if (store) store->Restore();
    }
    if (step > 1440 && step < 1600 && seen.restoredAt < 0 && store && !store->Busy()) {
      seen.restoredAt = step;
      // The restore names the bought bundle no second time.
      seen.restoredQuietly =
          std::count(scripts->fired.begin(), scripts->fired.end(), ServicePanel::kPurchaseTrigger) == 1;
      if (!seen.restoredQuietly) problems.push_back("restore fired " + ::testing::PrintToString(scripts->fired));
    }
    if (step == 1600) {
      if (auto item = ShopCatalog::Instance().FindById("gemBundle"); item && store) store->Buy(*item);
    }
    if (step == 1610) package.FailPurchase("com.riposte.gems100", 1);
    if (step == 1620) {
      if (auto item = ShopCatalog::Instance().FindById("gemBundle"); item && store) store->Buy(*item);
    }
    if (step == 1630) package.FailPurchase("com.riposte.gems100", ServicePanel::kCancelledReason);
    if (step == 1640) {
      seen.storeTriggers = scripts->fired;
      if (store && store->Busy()) problems.push_back("the store overlay is still busy");
      if (store) engine::Object::Destroy(store->gameObject());
      InstallTestGameServices(runnerServices);
      seen.layersAfterWindows = AnyInputLayerBlocked();
    }
    // Screen 4.
    const long long s4 = engine::Time::frameCount() - list;
    auto screen = SceneLoader::CurrentScreenId() == 4 ? engine::GameObject::Find("ListScreen") : engine::Ref<engine::GameObject>();
    auto controller = screen ? screen->GetComponent<ListScreen>()->controller : engine::Ref<FixedListScreenController>();
    if (s4 == 30) {
      seen.listOpened = static_cast<bool>(controller);
      dump("screen 4 opened", "ListCanvas");
    }
    if (!controller) return;
    if (s4 == 70) seen.secondMap = controller->CurrentIndex() == 1;
    if (s4 == 110) {
      seen.backToFirst = controller->CurrentIndex() == 0;
      if (auto view = controller->CurrentView()) selectedBefore = view->Selected() ? view->Selected()->GetId() : "";
    }
    if (s4 == 125) {
      auto view = controller->CurrentView();
      seen.keyMoved = view && view->Selected() && view->Selected()->GetId() != selectedBefore;
    }
    if (s4 == 140) controller->Close();
    if (s4 == 190) {
      seen.slidClosed = controller->IsClosed();
      controller->Open();
    }
    if (s4 == 240) seen.slidOpen = controller->IsOpen();
    auto& display = screen->GetComponent<ListScreen>()->currencies;
    const auto panelShown = [&] {
      return display && display->dropdown && display->dropdown->panel && display->dropdown->panel->gameObject()->activeSelf();
    };
    if (s4 == 270) {
      seen.dropdownOpen = panelShown();
      dump("screen 4 with the dropdown open", "ListCanvas");
    }
    if (s4 == 300) {
      seen.dropdownClosed = !panelShown();
      seen.layersOnList = AnyInputLayerBlocked();
      // The profile's two and one of the server's fit the bar, whose cards take a tap.
      const auto table = PlayerState::GetCurrencyTable();
      for (std::size_t i = 1; i < table.size(); ++i) PlayerState::SetCurrency(table[i].first, 0);
    }
    const auto cards = [&] {
      return display && display->bar ? display->bar->gameObject()->GetComponentsInChildren<CurrencyCard>()
                                     : std::vector<engine::Ref<CurrencyCard>>{};
    };
    const auto tooltipOpen = [&] {
      for (const auto& card : cards()) {
        if (card->tooltip && card->tooltip->activeSelf()) return card;
      }
      return engine::Ref<CurrencyCard>();
    };
    if (s4 == 305) {
      seen.barShown = display && display->bar && display->bar->gameObject()->activeSelf() && cards().size() == 3;
      for (const auto& card : cards()) {
        if (card->Entry().name == "gems" || card->Entry().name == "coins") {
          seen.barCards.emplace_back(card->Entry().name, card->Entry().amount);
        }
      }
      if (const auto& profile = GameData::Profile()) {
        seen.profileBalances = {{"gems", profile->GetGems()}, {"coins", profile->GetCoins()}};
      }
    }
    if (s4 == 312) {
      const auto tapped = tooltipOpen();
      seen.tooltipShown = static_cast<bool>(tapped);
      if (tapped && tapped->tooltipLabel) seen.tooltipAlias = tapped->tooltipLabel->get_Alias();
      dump("screen 4 with a card's tooltip", "ListCanvas/Currencies");
    }
    // The confirm key's press hides it.
    if (s4 == 322) seen.tooltipHidden = !tooltipOpen();
  });
  const auto end = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2, "walk end", [&] {
    if (engine::Time::frameCount() != list + 410) return;
    seen.screenAtEnd = SceneLoader::CurrentScreenId();
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  engine::FramePhases::Remove(end);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems) << " won at " << seen.wonAt << " restored at " << seen.restoredAt;
  EXPECT_TRUE(seen.rollOpened);
  EXPECT_TRUE(seen.rolled);
  EXPECT_TRUE(seen.won);
  EXPECT_TRUE(seen.rollLeft);
  EXPECT_TRUE(seen.leaveAsked);
  EXPECT_TRUE(seen.containerOpened);
  EXPECT_TRUE(seen.secondTab);
  EXPECT_TRUE(seen.containerClosed);
  // The bought gems mark the progress for upload; offline the upload fails. The start-up's end
  // already told the backup scripts of its check, so the failed upload fires no second 8.
  EXPECT_EQ(seen.storeTriggers, (std::vector<int>{ServicePanel::kPurchaseTrigger, ServicePanel::kFailureTrigger}));
  EXPECT_EQ(seen.boughtItem, "gemBundle");
  EXPECT_GT(seen.bundleGems, 0);
  EXPECT_EQ(seen.gemsGained, seen.bundleGems) << "granted once";
  EXPECT_EQ(seen.grantRecords, 1);
  EXPECT_TRUE(seen.grantOnDisk) << "the grant is saved at once";
  EXPECT_TRUE(seen.storeConfirmed);
  EXPECT_TRUE(seen.restoredQuietly) << "restored at " << seen.restoredAt;
  EXPECT_TRUE(seen.listOpened);
  EXPECT_TRUE(seen.secondMap);
  EXPECT_TRUE(seen.backToFirst);
  EXPECT_TRUE(seen.keyMoved);
  EXPECT_TRUE(seen.slidClosed);
  EXPECT_TRUE(seen.slidOpen);
  EXPECT_TRUE(seen.dropdownOpen);
  EXPECT_TRUE(seen.dropdownClosed);
  EXPECT_TRUE(seen.barShown);
  // The header's balances, not the server's sample amounts.
  EXPECT_EQ(seen.barCards, seen.profileBalances);
  EXPECT_TRUE(seen.tooltipShown);
  EXPECT_FALSE(seen.tooltipAlias.empty()) << "the tooltip names the currency";
  EXPECT_TRUE(seen.tooltipHidden);
  EXPECT_FALSE(seen.layersAtStart);
  EXPECT_FALSE(seen.layersAfterWindows);
  EXPECT_FALSE(seen.layersOnList);
  EXPECT_EQ(seen.screenAtEnd, 4);
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / kListWalkGolden).string(),
                                        trees));
  }
  EXPECT_EQ(trees, riposte::testing::ReadSourceFile(kListWalkGolden));
}

}  // namespace
}  // namespace riposte::app
