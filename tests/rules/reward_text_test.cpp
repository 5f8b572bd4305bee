#include "rules/reward_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "rules/rules_hosts.h"

namespace riposte {
namespace {

class RewardTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks are filled by position: icon path, suffix text, content kind, content icon. A kind
    // of nullopt is how a name counts as unknown.
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.rewardText = {[](const std::string& icon) { return "icons/" + icon; },
                          [](const std::string& alias) { return alias == RewardText::kMillionAlias ? "M" : "B"; },
                          [](const std::string& name) -> std::optional<std::string> {
                            if (name == "gold") return std::string("currency");
                            if (name == "potion") return std::string("potion");
                            if (name == "sword") return std::string("inventoryItem");
                            return std::nullopt;
                          },
                          [](const std::string& name) { return name + "Icon"; }}; });
    auto sword = std::make_shared<ShopItem>();
    sword->Id = "sword";
    sword->DisplayText1 = "swordIcon";
    ShopCatalog::Instance().Add(sword);
  }
  void TearDown() override {
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.rewardText = {}; });
  }
  static void Add(std::vector<std::shared_ptr<protocol::CountableItem>>& list, const char* name, int value) {
    auto item = std::make_shared<protocol::CountableItem>();
    item->set_name(std::string(name));
    item->set_value(value);
    list.push_back(item);
  }
};

TEST_F(RewardTextTest, LargeNumbersTakeTheirSuffix) {
  struct Case {
    int64_t n;
    const char* text;
  };
  // The two decimals are cut, not rounded: 999999999 / 1000000 is 999.999999 and prints as
  // 999.99M. The suffix starts at exactly 1000000, so 999999 stays plain.
  const std::vector<Case> cases = {{999999, "999999"},      {1000000, "1.00M"},       {1234567, "1.23M"},
                                   {2500000000, "2.50B"},   {999999999, "999.99M"},   {0, "0"},
                                   {-5, "-5"}};
  for (const Case& c : cases) EXPECT_EQ(RewardText::FormatLargeNumber(c.n), c.text) << c.n;
  RulesHosts::Modify([&](RulesHosts& hosts) { hosts.rewardText = {nullptr, [](const std::string&) { return std::string(); }, nullptr, nullptr}; });
  EXPECT_EQ(RewardText::FormatLargeNumber(1234567), "1") << "no suffix: the divided whole part";
}

TEST_F(RewardTextTest, PlacesOneToThreeOnly) {
  // A place outside 1 to 3 clamps to 0, not to the nearest place: 4 becomes 0 rather than 3.
  for (int place : {0, 4, -1}) {
    EXPECT_FALSE(RewardText::GetPlaceIcon(place)) << place;
    EXPECT_EQ(RewardText::ClampPlace(place), 0) << place;
  }
  EXPECT_EQ(RewardText::GetPlaceIcon(1).value_or(""), RewardText::kPlaceIcons[0]);
  EXPECT_EQ(RewardText::ClampPlace(3), 3);
}

TEST_F(RewardTextTest, LootPartsComeInOrderWithInventoryItemsInFront) {
  protocol::Loot loot;
  loot.set_rating(3);
  loot.set_gems(10);
  Add(loot.get_currencies(), "gold", 50);
  Add(loot.get_currencies(), "unknown", 1);
  Add(loot.get_consumables(), "potion", 2);
  Add(loot.get_consumables(), "sword", 1);
  // The capture has to exist before the text is built, or the error for the unknown name would be
  // missed.
  engine::LogCapture log;
  const std::string text = RewardText::BuildLootText(loot, 24, 20);
  // The sword is added last but comes first, and it shows no count. The other parts each end in
  // their number and a space.
  EXPECT_EQ(text,
            "<sprite=\"icons/swordIcon\" size=24x20>"
            "<sprite=\"icons/rating\" size=24x20>3 "
            "<sprite=\"icons/goldIcon\" size=24x20>50 "
            "<sprite=\"icons/potionIcon\" size=24x20>2 "
            "<sprite=\"icons/gems\" size=24x20>10 ");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "unknown")) << "an unknown name is skipped and logged";
}

}  // namespace
}  // namespace riposte
