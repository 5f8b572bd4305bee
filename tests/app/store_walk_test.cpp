// Screen 3's purchase panel walked in the runner by clicks, online against the in-process game
// server: a gem bundle bought through the headless store (its overlay waits, the store is asked,
// the driver delivers; trigger 10 and one saved grant, a re-delivery grants nothing more), the
// sabre bought with gems and upgraded with coins, the duel charm rented with coins and bought
// out with gems, and the starter pack bought from the game server. Each step waits for what it
// needs on screen, bounded by the run's frames; the panel's trees and the server's pack requests
// read as their golden texts, the saved profile holds the one grant, and the panel's picture is
// its golden one, the hub's promo button not over the shop's last tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "content/items/shop_catalog.h"
#include "online/online_notifier.h"
#include "online/player_state.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/store_package.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"
#include "pugixml.hpp"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "server/game_server.h"

namespace riposte::app {
namespace {

using testing::Clickable;
using testing::ClickableAt;
using testing::FileName;
using testing::Lines;
using testing::Shown;
using testing::ShownAt;
using testing::Walk;

const std::string kRoot = "InventoryScreen/InventoryCanvas/";
const std::string kPanel = kRoot + "SlidePanel/PurchasePanel";
const std::string kButtons = kPanel + "/Buttons/";
const std::string kOverlay = kRoot + "StoreOverlay";
const std::string kConfirm = "UiRoot/WindowLayer/Windows/PurchaseConfirmWindow(Clone)/FirstButton";
const std::string kNotice = "UiRoot/WindowLayer/Windows/OnlineDialogWindow(Clone)";
constexpr const char* kStoreId = "com.riposte.gems100";
constexpr const char* kTransaction = "walk-1";

long long Gems() { return GameData::Profile() ? GameData::Profile()->GetGems() : -1; }
long long Coins() { return GameData::Profile() ? GameData::Profile()->GetCoins() : -1; }
ItemRecordPtr Owned(const std::string& id) {
  return GameData::Profile() ? GameData::Profile()->GetInventory().FindItem(id) : nullptr;
}

// The saved profile's gems and how often its store purchase lists name the walk's transaction.
struct Saved {
  long long gems = -1;
  int transactions = 0;
};

Saved StoreWalkReadSave(const std::filesystem::path& home) {
  Saved saved;
  testing::ForEachSavedUser(home, [&saved](pugi::xml_node user) {
    saved.gems = user.attribute("gems").as_llong(-1);
    std::ostringstream text;
    if (const pugi::xml_node list = user.child(profile_value_names::kShared)) list.print(text);
    const std::string purchases = text.str();
    for (std::size_t at = purchases.find(kTransaction); at != std::string::npos; at = purchases.find(kTransaction, at + 1)) {
      ++saved.transactions;
    }
  });
  return saved;
}

// Trigger 10 (a completed store purchase) names the bought product as the scripts' subject.
std::string TriggerSubject() {
  const GameData::ScriptKeySwap swap;
  const StageVariablesPtr context = GameData::GetScriptContext();
  return context && context->subject ? *context->subject : std::string("<none>");
}
void ClearTriggerSubject() {
  const GameData::ScriptKeySwap swap;
  if (const StageVariablesPtr context = GameData::GetScriptContext()) context->subject.reset();
}

class StoreWalkTest : public testing::RunnerWalkTest {};

TEST_F(StoreWalkTest, ThePanelBuysByEveryRouteFromTheStoreToTheGameServer) {
  const std::string script = (tempDir() / "packs.txt").string();
  std::ofstream(script) << "pack starter 0 item potion 2\n";
  long long gemsBefore = -1, coinsBefore = -1, gemsAfter = -1, coinsAfter = -1, bundleGems = -1;
  std::string granted, redelivered;
  std::string picture;
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
       [&] {
         // A player past the tutorial is offered upgrades; at level 2 the sabre's next grade is his.
         GameData::Profile()->SetShowUpgrades(true);
         GameData::Profile()->SetLevel(2);
         gemsBefore = Gems();
         coinsBefore = Coins();
       },
       ""},
      {"shop", ClickableAt("HubCanvas/Hub/Tabs/Tab3"), "HubCanvas/Hub/Tabs/Tab3", nullptr, ""},
      {"store tab", ClickableAt(kRoot + "Tabs/Tab7"), kRoot + "Tabs/Tab7", nullptr, ""},
      {"gem bundle", ClickableAt(kRoot + "List/Content/Row_gemBundle"), kRoot + "List/Content/Row_gemBundle", nullptr,
       kPanel},
      {"store price", ClickableAt(kButtons + "BuyStore"), kButtons + "BuyStore", nullptr, ""},
      // The overlay waits while the store is asked; the driver delivers the paid transaction.
      {"store asked", [] { return Shown(kOverlay) && engine::StorePackage::Instance().PurchaseRequests().size() == 1; },
       "",
       [] {
         ClearTriggerSubject();
         engine::StorePackage::Instance().DeliverPurchase(kStoreId, kTransaction, "receipt-1");
       },
       ""},
      {"store granted", [&] { return !Shown(kOverlay) && Gems() > gemsBefore; }, "",
       [&] {
         granted = TriggerSubject();
         ClearTriggerSubject();
         // Delivered again, as after a stop before the store heard it was handled.
         engine::StorePackage::Instance().DeliverPurchase(kStoreId, kTransaction, "receipt-1");
         redelivered = TriggerSubject();
       },
       kPanel},
      {"weapons tab", ClickableAt(kRoot + "Tabs/Tab0"), kRoot + "Tabs/Tab0", nullptr, ""},
      {"sabre", ClickableAt(kRoot + "List/Content/Row_sabre"), kRoot + "List/Content/Row_sabre", nullptr, kPanel},
      {"sabre gems", ClickableAt(kButtons + "BuyGems"), kButtons + "BuyGems", nullptr, ""},
      {"sabre confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
      // A purchase closes the slide panel: the row opens it again.
      {"sabre again", [] { return Owned("sabre") && Clickable(kRoot + "List/Content/Row_sabre"); },
       kRoot + "List/Content/Row_sabre", nullptr, kPanel},
      {"sabre bought", [] { return Owned("sabre") && Shown(kButtons + "UpgradeCoins"); }, "", nullptr, kPanel},
      {"sabre upgrade", ClickableAt(kButtons + "UpgradeCoins"), kButtons + "UpgradeCoins", nullptr, ""},
      {"sabre upgrade confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
      // Its next grade waits for a later level, and a worn kind is not offered twice: the panel
      // goes, the row tells.
      {"sabre upgraded", [] { return Owned("sabre") && Owned("sabre")->GetGrade() == 1 && !Shown(kPanel); }, "",
       nullptr, kRoot + "List/Content/Row_sabre"},
      {"charms tab", ClickableAt(kRoot + "Tabs/Tab3"), kRoot + "Tabs/Tab3", nullptr, ""},
      {"charm", ClickableAt(kRoot + "List/Content/Row_duelCharm"), kRoot + "List/Content/Row_duelCharm", nullptr, ""},
      {"charm rent", ClickableAt(kButtons + "Buy"), kButtons + "Buy", nullptr, ""},
      {"charm rent confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
      {"charm again", [] { return Owned("duelCharm") && Clickable(kRoot + "List/Content/Row_duelCharm"); },
       kRoot + "List/Content/Row_duelCharm", nullptr, ""},
      {"charm rented", ShownAt(kButtons + "BuyOut"), "", nullptr, kPanel},
      {"charm buy-out", ClickableAt(kButtons + "BuyOut"), kButtons + "BuyOut", nullptr, ""},
      {"charm bought out", [] { return !Shown(kButtons + "BuyOut") && Owned("duelCharm"); }, "", nullptr,
       kRoot + "List/Content/Row_duelCharm"},
      {"packs tab", ClickableAt(kRoot + "Tabs/Tab6"), kRoot + "Tabs/Tab6", nullptr, ""},
      {"starter pack", ClickableAt(kRoot + "List/Content/Row_starter"), kRoot + "List/Content/Row_starter",
       nullptr, kPanel},
      {"pack picture", [] { return true; }, "",
       [&picture] {
         std::string error;
         picture = engine::ScreenCapture::EncodeFrame(&error);
       },
       ""},
      {"pack gems", ClickableAt(kButtons + "BuyGems"), kButtons + "BuyGems", nullptr, ""},
      {"pack confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
      {"pack bought", ShownAt(kNotice), "", nullptr, kNotice},
      {"pack notice closed", ClickableAt(kNotice + "/FirstButton"), kNotice + "/FirstButton", nullptr, ""},
      {"end", [] { return !Shown(kNotice); }, "",
       [&] {
         gemsAfter = Gems();
         coinsAfter = Coins();
         // What the bundle brings while the run's sale is in force (the settings' store row).
         if (const ShopItemPtr item = ShopCatalog::Instance().FindById("gemBundle")) bundleGems = item->GetGemAmount();
       },
       ""},
  };
  Walk walk(std::move(steps));
  std::vector<std::string> requests;
  // The pack requests are counted through the watch after the last step, when a repeated request
  // would have come.
  FollowWalk(walk, "store walk", [&] {
    if (OnlineRun::InProcessServer()) requests = testing::ServerRequestsWith("Pack");
  }, kWatchSeconds);
  RunnerOptions options;
  options.online = true;
  options.nickname = "Buyer_1";
  options.server_script = script;
  options.max_frames = 6000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << ::testing::PrintToString(walk.Trees());
  // A sale's time left runs on the device's clock.
  static const std::regex kTimeLeft("Ends in [0-9dhms ]+");
  for (const auto& [name, tree] : walk.Trees()) {
    testing::ExpectWalkGolden("store_walk_", FileName(name), std::regex_replace(tree, kTimeLeft, "Ends in <time>"));
  }
  testing::ExpectWalkGolden("store_walk_", "requests", Lines(requests));

  // Trigger 10 came with the gem bundle once; the store was asked once, and nothing is left
  // pending after the re-delivery; one grant only.
  EXPECT_EQ(granted, "gemBundle");
  EXPECT_EQ(redelivered, "<none>");
  const auto& store = engine::StorePackage::Instance();
  EXPECT_EQ(store.PurchaseRequests(), (std::vector<std::string>{kStoreId}));
  EXPECT_TRUE(store.PendingPurchases().empty());
  const Saved saved = StoreWalkReadSave(tempDir());
  EXPECT_EQ(saved.transactions, 1);
  // The bundle's gems came once; the sabre's and the buy-out's went, the free pack took none;
  // the upgrade's and the rental's coins went.
  ASSERT_GT(bundleGems, 0);
  EXPECT_EQ(gemsAfter, gemsBefore + bundleGems - 20 - 15);
  EXPECT_EQ(coinsAfter, coinsBefore - 250 - 120);
  EXPECT_EQ(saved.gems, gemsAfter);
  std::string error;
  const auto image = engine::render::DecodePng(picture, &error);
  ASSERT_TRUE(image) << error;
  riposte::testing::ExpectPictureLooksLikeGolden(*image, "tests/app/golden/store_walk_pack_panel.png");
  // The hub's promo button stays off the shop: the last tab's right end shows the tab's blue.
  const auto tab = riposte::testing::PixelAt(*image, 1205, 196);
  EXPECT_GT(tab[2], tab[0] + 40) << tab[0] << "," << tab[1] << "," << tab[2];
  EXPECT_GT(tab[1], tab[0]) << tab[0] << "," << tab[1] << "," << tab[2];
}

// What the in-process server holds of the player's consumable, read on its own thread; -1 when
// it did not answer in time.
long long ServerConsumable(const std::string& name) {
  auto* server = OnlineRun::InProcessServer();
  if (!server) return -1;
  const std::string user = GameData::Instance().GetUserId().value_or("");
  auto held = std::make_shared<std::promise<long long>>();
  std::future<long long> answer = held->get_future();
  server->Post([server, user, name, held] {
    long long count = 0;
    if (const auto* player = server->players().Of(user)) {
      for (const auto& [item, amount] : player->consumables) count += item == name ? amount : 0;
    }
    held->set_value(count);
  });
  return answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? answer.get() : -1;
}

bool NoticeSays(const std::string& text) {
  const auto box = Shown(kNotice);
  return box && Clickable(kNotice + "/FirstButton") &&
         engine::HierarchyDump::DescribeTree(*box).find(text) != std::string::npos;
}

// The starter pack bought while the server's answer is lost: the player is told the result is
// unknown (never that it failed), with the record read again first, so the pack's potions are
// already there; the retry carries the same request id and the server applies the pack once.
// A later purchase of the same pack is a new one.
class StoreLostAnswerWalkTest : public StoreWalkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StoreLostAnswerWalkTest, APackWhoseAnswerIsLostIsBoughtOnceAfterARetry) {
  const std::string script = (tempDir() / "packs.txt").string();
  std::ofstream(script) << "pack starter 0 item potion 2\n" << GetParam() << "\n";
  long long before = -1, whenAsked = -1, afterRetry = -1, serverAfterRetry = -1, afterSecond = -1, serverAfterSecond = -1;
  const auto potions = [] { return static_cast<long long>(PlayerState::GetConsumable("potion")); };
  const auto buy = [](const std::string& prefix) {
    return std::vector<Walk::Step>{
        {prefix + "starter pack", ClickableAt(kRoot + "List/Content/Row_starter"), kRoot + "List/Content/Row_starter",
         nullptr, ""},
        {prefix + "pack gems", ClickableAt(kButtons + "BuyGems"), kButtons + "BuyGems", nullptr, ""},
        {prefix + "pack confirmed", ClickableAt(kConfirm), kConfirm, nullptr, ""},
    };
  };
  std::vector<Walk::Step> steps = {
      {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
       [&] { before = potions(); }, ""},
      {"shop", ClickableAt("HubCanvas/Hub/Tabs/Tab3"), "HubCanvas/Hub/Tabs/Tab3", nullptr, ""},
      {"packs tab", ClickableAt(kRoot + "Tabs/Tab6"), kRoot + "Tabs/Tab6", nullptr, ""},
  };
  for (auto& step : buy("")) steps.push_back(std::move(step));
  steps.push_back({"result unknown", [] { return NoticeSays("Purchase not confirmed"); }, "",
                   [&] { whenAsked = potions(); }, kNotice});
  steps.push_back({"retry", ClickableAt(kNotice + "/FirstButton"), kNotice + "/FirstButton", nullptr, ""});
  steps.push_back({"bought", [] { return NoticeSays("Pack bought"); }, "",
                   [&] {
                     afterRetry = potions();
                     serverAfterRetry = ServerConsumable("potion");
                   },
                   kNotice});
  steps.push_back({"bought closed", ClickableAt(kNotice + "/FirstButton"), kNotice + "/FirstButton", nullptr, ""});
  for (auto& step : buy("second ")) steps.push_back(std::move(step));
  steps.push_back({"second bought", [] { return NoticeSays("Pack bought"); }, "",
                   [&] {
                     afterSecond = potions();
                     serverAfterSecond = ServerConsumable("potion");
                   },
                   ""});
  Walk walk(std::move(steps));
  std::vector<std::string> requests;
  // The pack requests are counted through the watch after the last step, when a second retry or
  // a late answer would have come.
  FollowWalk(walk, "lost answer walk", [&] {
    if (OnlineRun::InProcessServer()) requests = testing::ServerRequestsWith("Pack");
  }, kWatchSeconds);
  RunnerOptions options;
  options.online = true;
  options.nickname = "Buyer_2";
  options.server_script = script;
  options.max_frames = 3000;
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_EQ(walk.Stuck(), "") << text.substr(text.size() > 8000 ? text.size() - 8000 : 0);
  for (const auto& [name, tree] : walk.Trees()) testing::ExpectWalkGolden("store_walk_lost_", FileName(name), tree);
  EXPECT_EQ(whenAsked, before + 2) << "the record read again before the retry is offered holds the pack";
  EXPECT_EQ(afterRetry, before + 2) << "the retry applied nothing twice";
  EXPECT_EQ(serverAfterRetry, before + 2);
  EXPECT_EQ(afterSecond, before + 4) << "a new purchase is a new request";
  EXPECT_EQ(serverAfterSecond, before + 4);
  EXPECT_EQ(requests.size(), 3u) << Lines(requests);
}

// Dropped, later than the purchase's time-out, unreadable, or gone with its connection while the
// reconnect's first handshake is unanswered (the next login's record settles it).
INSTANTIATE_TEST_SUITE_P(Faults, StoreLostAnswerWalkTest,
                         ::testing::Values("fault drop on BuyPack times 1", "fault delay 15000 on BuyPack times 1",
                                           "fault corrupt on BuyPack times 1",
                                           "fault close-after 0 on BuyPack times 1\nfault silent-handshake times 1"));

}  // namespace
}  // namespace riposte::app
