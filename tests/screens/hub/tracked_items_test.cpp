// The items the hub counts, over the shipped data set: each is a product of the catalogue with a
// counter icon of its own, only the display-kind-1 items get a counter, and the counter shows
// what the profile owns of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/hub_settings.h"
#include "content/config/tracked_items.h"
#include "content/items/shop_catalog.h"
#include "platform/engine/assets.h"
#include "profile/game_data.h"
#include "screens/hub/hub_builder.h"
#include "screens/hub/hub_item_counters.h"
#include "screens/hub/hub_screen.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/source_files.h"
#include "ui/images/resolution_image.h"

namespace riposte {
namespace {

class TrackedItemsTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
    GameData::Instance().LoadAll();
    ASSERT_TRUE(GameData::Profile());
    // The tracked list as the configuration gives it.
    ASSERT_TRUE(master_.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
    HubSettings::Load(master_.first_child().child("hubSettings"));
    // The pictures from the shipped data set.
    engine::Resources::SetRoot(RIPOSTE_TEST_ASSETS);
  }
  void TearDown() override {
    if (hub_) engine::Object::DestroyImmediate(hub_->gameObject());
    ProfileFilesTest::TearDown();
  }

  pugi::xml_document master_;
  engine::Ref<HubScreen> hub_;
};

TEST_F(TrackedItemsTest, EveryShippedTrackedItemIsAProductWithItsCounterIcon) {
  const auto& tracked = TrackedItems::List();
  ASSERT_EQ(tracked.size(), 2u);
  for (const auto& entry : tracked) {
    EXPECT_TRUE(ShopCatalog::Instance().FindById(entry->productId)) << entry->productId;
    EXPECT_TRUE(ResolutionImage::FindSprite(entry->iconPath, {""})) << entry->iconPath;
  }
  EXPECT_EQ(tracked[0]->productId, "key");
  EXPECT_EQ(tracked[0]->displayKind, 1);
  EXPECT_EQ(tracked[1]->productId, "ticket");
}

TEST_F(TrackedItemsTest, OnlyTheKeysGetACounterAndItShowsTheOwnedCount) {
  hub_ = HubBuilder::BuildCanvas();
  Frame();
  const auto& counters = hub_->itemCounters->Counters();
  ASSERT_EQ(counters.size(), 1u);
  const engine::Ref<HubItemCounter>& keys = counters[0];
  EXPECT_EQ(keys->Entry()->productId, "key");
  EXPECT_EQ(keys->countText->text(), "0");
  EXPECT_TRUE(keys->icon->sprite()) << "the key's icon ships";

  ASSERT_TRUE(GameData::GiveItem("key", 3));
  ASSERT_TRUE(GameData::GiveItem("ticket", 2));
  hub_->RefreshAll();
  EXPECT_EQ(keys->Count(), 3);
  EXPECT_EQ(keys->countText->text(), "3");
}

}  // namespace
}  // namespace riposte
