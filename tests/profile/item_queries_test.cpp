/*
 * Checks the questions asked about items: whether they are owned, usable, upgradable, new or in
 * use, and which perks and slot defaults apply. Products describe an item, while records tie a
 * product to the profile's inventory with a count, timer and level, and many answers depend on
 * whether such a record exists. Timer answers compare a record's end with the clock set through
 * GameData, so the tests move that clock by hand. Server-side items take another path, in which
 * callbacks supply the category, amount and selection.
 */
#include "profile/item_queries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "content/rules/rule_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class ItemQueriesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    document_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    profile_ = GameData::Profile().get();
    GameData::SetClock(1000);
  }
  // DefaultItems is shared state that outlasts the test, so the slot default set by one test is
  // removed here.
  void TearDown() override {
    RuleState::DefaultItems().clear();
    EngineTest::TearDown();
  }
  ShopItemPtr Product(const char* id, const char* category, std::vector<int32_t> levels = {}) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    for (int32_t level : levels) item->Levels.emplace_back(level, 0);
    return item;
  }
  // The default timer end of 0 lies before the fixture's clock of 1000, so such an item is not
  // waiting on a timer. The returned record is the inventory's, so later changes to it are seen by
  // the queries.
  ItemRecordPtr Own(const ShopItemPtr& product, int32_t count, int64_t timerEnd = 0) {
    pugi::xml_node element = document_.first_child().append_child("Item");
    element.append_attribute("id").set_value(product->Id.c_str());
    auto record = std::make_shared<ItemRecord>(element);
    record->SetDefinition(product);
    record->SetCount(count);
    record->SetTimerEnd(timerEnd);
    return profile_->GetInventory().AddRecord(record, false);
  }
  pugi::xml_document document_;
  PlayerProfile* profile_ = nullptr;
};

TEST_F(ItemQueriesTest, OwnershipTimersAndUpgrades) {
  const auto none = Product("none", "weapon");
  const auto empty = Product("empty", "weapon");
  Own(empty, 0);
  EXPECT_FALSE(ItemQueries::OwnsItem(nullptr, false));
  EXPECT_FALSE(ItemQueries::OwnsItem(none.get(), false));
  // A record with count 0 still counts as owned unless the flag asks for a positive count.
  EXPECT_TRUE(ItemQueries::OwnsItem(empty.get(), false));
  EXPECT_FALSE(ItemQueries::OwnsItem(empty.get(), true)) << "count 0 with the flag";

  const auto timed = Own(Product("timed", "weapon"), 1, 1000);
  struct Case {
    int64_t clock;
    bool upgraded;
    bool usable;
    bool running;
  };
  // The timer runs while the clock is below the end of 1000, so 999 is running and 1000 is not. An
  // upgraded item is usable even then, but its timer is still reported as running.
  const Case cases[] = {
      {1000, false, true, false},  // the exact end: usable again
      {999, false, false, true},
      {999, true, true, true},
      {1001, false, true, false},
  };
  for (const Case& c : cases) {
    GameData::SetClock(c.clock);
    timed->SetUpgraded(c.upgraded);
    EXPECT_EQ(ItemQueries::IsUsable(timed.get()), c.usable) << c.clock << " " << c.upgraded;
    EXPECT_EQ(ItemQueries::IsTimerRunning(timed.get()), c.running) << c.clock;
  }
  EXPECT_FALSE(ItemQueries::IsUsable(nullptr));
  timed->SetUpgraded(true);
  // SetUpgraded writes through to the record's XML element, and turning it off restores the kind
  // "Item" instead of removing the attribute.
  EXPECT_STREQ(timed->Element().attribute("kind").value(), "upgraded");
  timed->SetUpgraded(false);
  EXPECT_STREQ(timed->Element().attribute("kind").value(), "Item");

  const auto flat = Own(Product("flat", "armor"), 1);
  const auto graded = Own(Product("graded", "armor", {1, 2, 3}), 1);
  EXPECT_FALSE(ItemQueries::CanUpgrade(nullptr));
  EXPECT_FALSE(ItemQueries::CanUpgrade(flat.get())) << "no grade steps";
  // With grades 1, 2 and 3, level 2 still has a step ahead while level 3 is the last.
  graded->SetLevel(2);
  EXPECT_TRUE(ItemQueries::CanUpgrade(graded.get()));
  graded->SetLevel(3);
  EXPECT_FALSE(ItemQueries::CanUpgrade(graded.get())) << "at its last grade";
}

TEST_F(ItemQueriesTest, OfferedNewAndUseStates) {
  const auto fresh = Product("fresh", "weapon");
  fresh->Bonus = 1;
  EXPECT_TRUE(ItemQueries::IsOfferedNew(fresh.get(), nullptr));
  fresh->Bonus = 0;
  EXPECT_FALSE(ItemQueries::IsOfferedNew(fresh.get(), nullptr));
  EXPECT_FALSE(ItemQueries::IsOfferedNew(nullptr, nullptr));

  const auto sword = Product("sword", "weapon");
  Own(sword, 1)->SetEquipped(true);
  // The first half of the pair says the item can be used, the second that it is in use; here they
  // come from the inventory record and its equipped mark.
  EXPECT_EQ(ItemQueries::GetUseState(sword.get()), std::make_pair(true, true));
  EXPECT_EQ(ItemQueries::GetUseState(fresh.get()), std::make_pair(false, false)) << "not owned";
  EXPECT_EQ(ItemQueries::GetUseState(nullptr), std::make_pair(false, false));

  // Server-side items: the index entry's category picks the player state's selection.
  const ItemQueries::ServerItems server = {[](const std::string& key) -> std::optional<std::string> {
                                             if (key == "owl" || key == "gold")
                                               return std::string(key == "owl" ? "avatar" : "emote");
                                             return std::nullopt;
                                           },
                                           [](const std::string& id) { return id == "owl" ? 2 : 0; },
                                           [](int category) { return std::string(category == 0 ? "owl" : ""); }};
  EXPECT_EQ(ItemQueries::GetUseState(Product("owl", "avatar").get(), server), std::make_pair(true, true));
  EXPECT_EQ(ItemQueries::GetUseState(Product("gold", "frame").get(), server), std::make_pair(false, false))
      << "the fourth category is never selected";
  // Star and none are both missing from the index; the counter of 1 is what makes star selected.
  profile_->AddCounterByName("star", 1);
  EXPECT_EQ(ItemQueries::GetUseState(Product("star", "frame").get(), server), std::make_pair(true, true))
      << "no index entry: usable, selected by the counter";
  EXPECT_EQ(ItemQueries::GetUseState(Product("none", "frame").get(), server), std::make_pair(true, false));
}

TEST_F(ItemQueriesTest, ItemListsAndSlotDefaults) {
  auto perk = std::make_shared<ItemDefinition>();
  const auto blade = Product("blade", "weapon");
  // The product lists the perk twice and the owned record once, so the list size tells which
  // source was used. Passing true prefers the record when there is one; false reads the product
  // even when the item is owned.
  blade->Perks = {perk, perk};
  EXPECT_TRUE(GameData::GetItemList(nullptr, true).empty());
  EXPECT_EQ(GameData::GetItemList(blade.get(), true).size(), 2u) << "not owned: the product's own";
  Own(blade, 1)->Perks().push_back(perk);
  EXPECT_EQ(GameData::GetItemList(blade.get(), true).size(), 1u);
  EXPECT_EQ(GameData::GetItemList(blade.get(), false).size(), 2u);

  EXPECT_FALSE(GameData::EquipSlotDefault(Product("potion", "consumable")));
  EXPECT_FALSE(GameData::EquipSlotDefault(blade)) << "no default item for the slot";
  const auto fist = Product("fist", "weapon");
  const auto owned = Own(fist, 1);
  // Blade serves to name the weapon slot. Its default is fist, and it is the owned fist record
  // that ends up equipped, not blade.
  RuleState::DefaultItems() = {{"weapon", "fist"}};
  EXPECT_TRUE(GameData::EquipSlotDefault(blade));
  EXPECT_TRUE(owned->Equipped());
}

}  // namespace
}  // namespace riposte
