// The shop steps on the recording screens and a blank profile: an item shown at its tab at once,
// on the next screen change while the shop shows, or with the shop opened for it (a refusal
// finishes at once); a profile key granted or withdrawn, with the new-marks of its items.
#include "quests/internal/steps/shop_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "generic/name_code_table.h"
#include "profile/offer_item.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

// Adds shop items and a recording inventory screen to the step-kind fixture, which supplies
// `hooks`, `finished`, Run and profile().
class ShopStepsTest : public testing::StepKindTest {
 protected:
  // Fills the item before it goes into the catalog and returns the same shared pointer, so a test
  // can still set LockValue or NeverNew afterwards and read the new-mark directly.
  ShopItemPtr Add(const char* id, const char* category, const char* key, std::int32_t level) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    item->UnlockKey = key;
    item->PlayerLevel = level;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  // The hooks get this screen only in the cases that have the shop showing; otherwise they hold
  // null and nothing can be selected.
  std::shared_ptr<testing::FakeInventoryScreen> inventory = std::make_shared<testing::FakeInventoryScreen>();
};

TEST_F(ShopStepsTest, AnItemIsShownAtItsTabAtOnceOnTheShopOrWithTheShopOpenedForIt) {
  Add("blade", "weapon", "", 1);
  // The tab name is looked up from code 3, so the XML built with it must resolve back to the "tab
  // 3" expected below. The name "nowhere" resolves to no code and ends at tab 0.
  const std::string tab = NameCodeTable::GetName(3);
  struct Case {
    const char* name;
    bool screenThere;
    int currentScreen;
    bool accept;
    std::string xml;
    // The first three expectations are read right after the start, the last one after the screen
    // changes. A step that opens the shop is seen in `asked` as the screen number and the item, so
    // an unknown item gives "3 " with nothing after the blank.
    std::vector<std::string> selectionsAtStart;
    std::vector<std::string> asked;
    int finishedAtStart;
    std::vector<std::string> selectionsAfterChange;
  };
  const std::vector<Case> cases = {
      {"on the shop with a tab", true, 3, true, "<inventoryTab tab='" + tab + "' product='blade'/>",
       {"tab 3", "entry blade"}, {}, 1, {"tab 3", "entry blade"}},
      {"an unknown tab on the shop waits", true, 3, true, "<inventoryTab tab='nowhere' product='blade'/>",
       {}, {}, 0, {"tab 0", "entry blade"}},
      {"from the hub", false, 2, true, "<inventoryTab tab='" + tab + "' product='blade'/>", {}, {"3 blade"}, 0, {}},
      {"an unknown item opens the shop without one", false, 2, true, "<inventoryTab tab='" + tab + "' product='none'/>",
       {}, {"3 "}, 0, {}},
      {"refused", false, 2, false, "<inventoryTab tab='" + tab + "' product='blade'/>", {}, {"3 blade"}, 1, {}},
  };
  // Traced for "from the hub": the screen is 2 and no inventory is there, so the start records "3
  // blade" and finishes nothing; the first change to 3 then finishes the step. For "refused" the
  // start itself finishes, and both changes leave the count at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hooks and the inventory serve every case, so the count and both records are emptied
    // first; otherwise selections of an earlier case would be compared with this one.
    finished = 0;
    inventory->selections.clear();
    hooks->inventoryTabs.clear();
    hooks->inventoryScreen = c.screenThere ? inventory : nullptr;
    hooks->currentScreen = c.currentScreen;
    hooks->acceptScreens = c.accept;
    Run(c.xml);
    EXPECT_EQ(inventory->selections, c.selectionsAtStart);
    EXPECT_EQ(hooks->inventoryTabs, c.asked);
    EXPECT_EQ(finished, c.finishedAtStart);
    // The first change lets a waiting step finish; the second would raise the count to 2 if the
    // step were still listening.
    hooks->screenChanged.Invoke(3);
    hooks->screenChanged.Invoke(3);
    EXPECT_EQ(finished, 1) << "once, at the first change";
    EXPECT_EQ(inventory->selections, c.selectionsAfterChange);
  }
}

TEST_F(ShopStepsTest, AGrantedKeyMarksItsItemsNewAndAWithdrawnOneClearsThem) {
  // Level 4 is what separates the items below: the weapon of level 4 gets its mark, the one of
  // level 7 does not, and the offer of level 9 gets it all the same.
  profile().SetLevel(4);
  ShopItemPtr same = Add("same_level", "weapon", "arena", 4);
  ShopItemPtr other = Add("other_level", "weapon", "arena", 7);
  ShopItemPtr offer = Add("arena_offer", OfferItem::kOfferCategory, "arena", 9);
  ShopItemPtr locked = Add("locked", "weapon", "arena", 4);
  // The locked item matches in key and level, so the lock alone accounts for its missing mark.
  locked->LockValue = 1;
  ShopItemPtr untied = Add("untied", "weapon", "", 4);

  Run("<profileFeature key='arena'/>");  // no mode: granted
  EXPECT_TRUE(profile().ContainsKey("arena"));
  EXPECT_TRUE(same->IsNew());
  EXPECT_FALSE(other->IsNew()) << "not at the player's level";
  EXPECT_TRUE(offer->IsNew()) << "an offer whatever the level";
  EXPECT_FALSE(locked->IsNew());
  EXPECT_FALSE(untied->IsNew());

  // Held already: nothing changes.
  same->SetNew(false);
  // The mark was taken off by hand just before, so a second grant that marked the items again
  // would show here.
  Run("<profileFeature key='arena' enabled='true'/>");
  EXPECT_FALSE(same->IsNew());

  // An item without a key is marked by hand to show that the withdrawal clears only the items tied
  // to the key it removes.
  untied->SetNew(true);
  Run("<profileFeature key='arena' enabled='false'/>");
  EXPECT_FALSE(profile().ContainsKey("arena"));
  EXPECT_FALSE(offer->IsNew());
  EXPECT_TRUE(untied->IsNew());
  // Not held: nothing changes.
  offer->SetNew(true);
  Run("<profileFeature key='arena' enabled='off'/>");
  // The mark was set by hand after the key had gone, so its survival shows that this run cleared
  // nothing.
  EXPECT_TRUE(offer->IsNew());
  Run("<profileFeature enabled='true'/>");  // an empty key
  // The five runs are the grant, the repeated grant, the withdrawal, the one for a key not held
  // and the one without a key; even those that change nothing must finish, or a chain would stop
  // at them.
  EXPECT_EQ(finished, 5) << "each finishes in its start";
}

// An item the shop lists leave out is not touched by a grant, whatever its level; an item that
// may never be new stays unmarked; a withdrawal clears every tied mark, left out or not.
class LeftOutItem : public ShopItem {
 public:
  // Answers locked whatever LockValue holds, so the item is left out by its own test and not by
  // its data.
  bool IsLocked() const override { return true; }
};

TEST_F(ShopStepsTest, AGrantLeavesTheItemsTheShopLeavesOutAsTheyWere) {
  profile().SetLevel(4);
  struct Case {
    const char* name;
    ShopItemPtr item;
    bool newBefore;
    bool newAfterGrant;
  };
  // Built by hand because Add makes plain ShopItem objects, which lack the override.
  auto leftOut = std::make_shared<LeftOutItem>();
  leftOut->Id = "left_out";
  leftOut->Category = "weapon";
  leftOut->UnlockKey = "arena";
  leftOut->PlayerLevel = 4;
  ShopCatalog::Instance().Add(leftOut);
  auto leftOutOffer = std::make_shared<LeftOutItem>();
  leftOutOffer->Id = "left_out_offer";
  leftOutOffer->Category = OfferItem::kOfferCategory;
  leftOutOffer->UnlockKey = "arena";
  // Level 9 is above the player's 4, but an offer is marked at any level, so only the override can
  // keep this one unmarked.
  leftOutOffer->PlayerLevel = 9;
  ShopCatalog::Instance().Add(leftOutOffer);
  ShopItemPtr locked = Add("locked_marked", "weapon", "arena", 4);
  locked->LockValue = 2;
  ShopItemPtr neverNew = Add("never_new", "weapon", "arena", 4);
  neverNew->NeverNew = 1;
  ShopItemPtr plain = Add("plain", "weapon", "arena", 4);
  const std::vector<Case> cases = {
      {"left out by its own test", leftOut, false, false},
      {"a left-out offer", leftOutOffer, false, false},
      {"locked and marked before", locked, true, true},
      {"never new", neverNew, false, false},
      {"the control", plain, false, true},
  };
  for (const Case& c : cases) {
    c.item->SetNew(c.newBefore);
    // Makes sure the mark really took before the grant; without this, a mark found later could not
    // be told from one that the grant had set.
    if (c.newBefore) {
      ASSERT_TRUE(c.item->IsNew()) << c.name;
    }
  }
  Run("<profileFeature key='arena'/>");
  // The plain item must turn new, which proves that the grant ran and that the other rows are
  // unchanged for their own reasons.
  for (const Case& c : cases) EXPECT_EQ(c.item->IsNew(), c.newAfterGrant) << c.name;

  Run("<profileFeature key='arena' enabled='false'/>");
  // After the grant the locked and the plain item carry marks, so these two show the clearing. The
  // locked one shows that a withdrawal reaches items a grant passes over.
  for (const Case& c : cases) EXPECT_FALSE(c.item->IsNew()) << c.name << ": cleared by the withdrawal";
}

}  // namespace
}  // namespace riposte
