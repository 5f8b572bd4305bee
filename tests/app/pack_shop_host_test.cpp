// The game's pack host against the project's game server in this process: a pack of the item
// index is bought for its gems through BuyPack, its loot and the player come back, and the
// purchase ends when the result notice closes; offline nothing can be sent, the purchase ends
// at once and the gems stay.
#include "app/pack_shop_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/pack_shop.h"
#include "rules/rules_hosts.h"
#include "tests/support/game_server_client_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class PackShopHostTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    // The shop reads the game's host from the rules' record, as the runner installs it.
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.packShop = std::make_shared<app::GamePackShopHost>(); });
    // One pack in the item index, the one the server's script sells.
    auto index = std::make_shared<ItemIndexTable>();
    PackDef pack;
    pack.id = "crate";
    pack.price = 200;
    pack.contents = {{"elixir", 5}};
    index->packs.push_back(pack);
    ASSERT_TRUE(GameContent::Service());
    GameContent::Service()->SetItemIndex(index);
  }
  void TearDown() override {
    PackShop::ResetForTests();
    GameServerClientTest::TearDown();
  }
  // Closes the result notice as its button does; false when none is open.
  static bool CloseNotice() {
    for (const WindowRef& open : WindowManager::Instance().OpenWindows()) {
      auto window = engine::RefCast<testing::RecordedWindow>(open);
      const auto* args = window ? std::any_cast<Dialog41Args>(&window->args) : nullptr;
      if (!args || !args->callback) continue;
      const auto onClose = args->callback;
      WindowManager::Instance().CloseAll();
      onClose(WindowResult(1));
      return true;
    }
    return false;
  }
};

TEST_F(PackShopHostTest, APackIsBoughtFromTheGameServerForItsGemsAndItsLootComesBack) {
  StartServerAndClient(3, {"player pack-user Buyer gems 500", "pack crate 200 item elixir 5"});
  ASSERT_TRUE(LogIn("pack-user"));
  const auto& profile = GameData::Profile();
  ASSERT_TRUE(profile);
  profile->SetGems(300, 0);
  int ended = 0;
  PackPurchaseStatus status = PackPurchaseStatus::Ready;
  std::shared_ptr<protocol::Loot> loot;
  ASSERT_TRUE(PackShop::Instance().BuyPack("crate", [&](PackPurchase& purchase) {
    ++ended;
    status = purchase.status;
    loot = purchase.loot;
  }));
  EXPECT_EQ(profile->GetGems(), 100) << "the price is held while the request runs";
  ASSERT_TRUE(Pump([] { return PackShop::Instance().Current() && !WindowManager::Instance().OpenWindows().empty(); }));
  EXPECT_EQ(ended, 0) << "the purchase ends with the notice";
  ASSERT_TRUE(CloseNotice());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(status, PackPurchaseStatus::Succeeded);
  ASSERT_TRUE(loot);
  ASSERT_EQ(loot->get_consumables().size(), 1u);
  EXPECT_EQ(loot->get_consumables()[0]->get_name(), std::optional<std::string>("elixir"));
  EXPECT_EQ(loot->get_consumables()[0]->get_value(), 5);
  EXPECT_EQ(profile->GetGems(), 100);
  EXPECT_FALSE(CloseNotice()) << "one notice, closed once";
}

TEST_F(PackShopHostTest, OfflineAPackCannotBeSentAndItsGemsStay) {
  const auto& profile = GameData::Profile();
  ASSERT_TRUE(profile);
  profile->SetGems(300, 0);
  int ended = 0;
  PackPurchaseStatus status = PackPurchaseStatus::Ready;
  EXPECT_FALSE(PackShop::Instance().BuyPack("crate", [&](PackPurchase& purchase) {
    ++ended;
    status = purchase.status;
  }));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(status, PackPurchaseStatus::ServerFailed);
  EXPECT_EQ(profile->GetGems(), 300);
  // An unknown pack is refused before anything is asked.
  EXPECT_FALSE(PackShop::Instance().BuyPack("no_such_pack", [&](PackPurchase& purchase) { status = purchase.status; }));
  EXPECT_EQ(status, PackPurchaseStatus::UnknownPack);
}

}  // namespace
}  // namespace riposte
