/*
 * Builds owned item records from short lists of perk names and checks which perks
 * CollectOwnedEntries picks from them. An item offers its first unflagged perk, and a name already
 * in the result is not added again. Whole vectors are compared, so order counts too.
 */
#include "rules/owned_entries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "profile/item_record.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// A perk is written "name" or "name!" (flag set, held back).
struct HeldItem {
  std::vector<std::string> perks;
  bool withDefinition = true;
};

class OwnedEntriesTest : public engine::testing::EngineTest {
 protected:
  // Perks are new objects for each item, so two called guard have only their name in common and
  // must be merged by it.
  std::vector<std::shared_ptr<ItemRecord>> Own(const std::vector<HeldItem>& items) {
    std::vector<std::shared_ptr<ItemRecord>> owned;
    for (const HeldItem& item : items) {
      auto product = std::make_shared<ShopItem>();
      product->Id = "item" + std::to_string(owned.size());
      for (std::string name : item.perks) {
        auto perk = std::make_shared<ItemDefinition>();
        // The empty name is tested first because back() on an empty string is undefined. "x!" ends
        // as a flagged perk with id x.
        perk->flag = !name.empty() && name.back() == '!';
        if (perk->flag) name.pop_back();
        perk->id = name;
        product->Perks.push_back(perk);
      }
      auto record = std::make_shared<ItemRecord>(0, product, false, 1, 0, 0, 0, false, "");
      if (item.withDefinition) record->SetDefinition(product);
      owned.push_back(record);
    }
    return owned;
  }
};

TEST_F(OwnedEntriesTest, EachOwnedItemGivesItsFirstActivePerkOnceByName) {
  struct Case {
    const char* what;
    std::vector<HeldItem> owned;
    std::vector<std::string> expected;
  };
  // A repeated name does not send the search further down the item: in row three the second item's
  // guard is already taken, and its focus stays out.
  const Case cases[] = {
      {"first active perk of each item, in owned order", {{{"x!", "guard"}}, {{"rage", "guard"}}}, {"guard", "rage"}},
      {"two items whose first active perks share a name give one", {{{"guard"}}, {{"x!", "guard"}}}, {"guard"}},
      {"a later perk of the same item is not taken", {{{"guard", "rage"}}, {{"guard", "focus"}}}, {"guard"}},
      {"every perk flagged gives nothing", {{{"a!", "b!"}}, {{"c!"}}}, {}},
      {"names compare exactly", {{{"Guard"}}, {{"guard"}}}, {"Guard", "guard"}},
      {"items without perks or a definition add nothing", {{{}}, {{"rage"}, false}, {{"focus"}}}, {"focus"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const auto& entry : CollectOwnedEntries(Own(c.owned))) names.push_back(entry->GetId());
    EXPECT_EQ(names, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace riposte
