// The shipped profile tour run on the fakes from a fresh profile, then the profile written out
// and read back: what the steps left in the profile, the inventory and the variables is still
// there, and the offer stays on its product.
#include <gtest/gtest.h>

#include <map>

#include "content/items/record_list.h"
#include "profile/saved_records.h"

#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/profile_settings.h"
#include "quests/feature_hints.h"
#include "quests/quest_stage.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "tests/quests/step_kind_fixture.h"
#include "tests/support/pack_shop_fake.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

class ProfileTourTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    ASSERT_TRUE(products_.load_string(testing::ReadSourceFile("assets/data/products.xml").c_str()));
    ASSERT_TRUE(ShopCatalog::Instance().Load(products_.document_element()));
    ASSERT_TRUE(definitions_.load_string(testing::ReadSourceFile("assets/data/bodies.xml").c_str()));
    RecordList::Instance().LoadDefinitions(definitions_.document_element().child("items"));
    ASSERT_TRUE(stages_.load_string(testing::ReadSourceFile("assets/data/stages_profile.xml").c_str()));
    for (pugi::xml_node node : stages_.document_element().children("stage")) {
      ScriptRuntime::Instance().AddByType(std::make_unique<QuestStage>(node, "stages_profile.xml"));
    }
    pack_ = std::make_shared<testing::FakePackHost>();
    pack_->packs["duelPack"] = PackEntry{"duelPack", 30, {}, false, ""};
    PackShop::Instance().SetHost(pack_);
    profile().GetOptions().Load(profile().element());
    profile().GetOptions().SetOwner(&profile());
  }
  void TearDown() override {
    RecordList::Instance().Clear();
    StepKindTest::TearDown();
  }
  static std::string Saved(const PlayerProfile& profile, const std::string& name) {
    ScriptVariablePtr variable =
        const_cast<PlayerProfile&>(profile).GetVariable(std::string(PlayerProfile::kVariablePrefix) + name, 0);
    return variable ? variable->GetValue() : "";
  }

  std::shared_ptr<testing::FakePackHost> pack_;

 private:
  pugi::xml_document products_;
  pugi::xml_document definitions_;
  pugi::xml_document stages_;
};

TEST_F(ProfileTourTest, TheToursChangesSurviveAReloadOfTheProfile) {
  profile().SetGems(100, 0);
  hooks->giftAnswer = testing::RecordingStepHooks::GiftOf(4, "tour_gift");
  QuestStage* tour = ScriptRuntime::Instance().FindByName("profile_tour");
  ASSERT_NE(tour, nullptr);
  ASSERT_TRUE(tour->UnbuiltSteps().empty());
  tour->Start(ScriptRuntime::Instance().Variables);
  // The pack waits for the server, then for its result dialog; the reward for its dialog.
  ASSERT_EQ(pack_->answers.size(), 1u);
  PackAnswer bought;
  bought.ok = true;
  bought.response = std::make_shared<protocol::BuyPackResponse>();
  bought.response->set_loot(std::make_shared<protocol::Loot>());
  pack_->Answer(0, bought);
  pack_->CloseDialog();
  ASSERT_EQ(hooks->rewardDialogs.size(), 1u);
  hooks->AnswerDialog(0);
  // The two tab steps each ask for the inventory screen and end at the next screen change.
  EXPECT_EQ(hooks->inventoryTabs, std::vector<std::string>{"3 blade"});
  hooks->screenChanged.Invoke(3);
  EXPECT_EQ(hooks->inventoryTabs, (std::vector<std::string>{"3 blade", "3 blade"}));
  hooks->screenChanged.Invoke(3);
  // The offer wall's placement is dismissed; the raid lobby and card find no raid screens.
  ASSERT_EQ(hooks->placements, std::vector<int>{9});
  hooks->Offerwall(StepHooks::kOfferwallDismissed, 9);
  EXPECT_NE(tour->State, 1);

  // Written out and read back as a new profile.
  std::ostringstream text;
  profile().element().print(text);
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(text.str().c_str()));
  PlayerProfile reloaded(saved.document_element());
  reloaded.GetOptions().Load(saved.document_element());

  EXPECT_EQ(Saved(reloaded, "tour_saved"), "7");
  EXPECT_EQ(Saved(reloaded, "tour_pack"), "bought");
  EXPECT_EQ(Saved(reloaded, "tour_gift"), "claimed");
  EXPECT_EQ(Saved(reloaded, "tour_social"), "offline");
  EXPECT_EQ(Saved(reloaded, "tour_offers"), "watched");
  // The session's variable is not saved.
  EXPECT_EQ(reloaded.GetVariable(std::string(PlayerProfile::kVariablePrefix) + "tour_session", 1), nullptr);
  EXPECT_EQ(reloaded.GetNamedValue("tourVisited"), "yes");
  EXPECT_TRUE(reloaded.ContainsKey("tour_arena"));
  EXPECT_TRUE(reloaded.IsShowUpgrades());
  EXPECT_TRUE(reloaded.GetFeatureFlag());
  // Kept only when the data folder of this run holds it.
  EXPECT_EQ(reloaded.GetResourceName(), GameRules::ResourceExists("products.xml") ? "products.xml" : "");
  // 100, less 30 for the pack, 4 from the gift and 5 from the reward.
  EXPECT_EQ(reloaded.GetGems(), 79);
  EXPECT_TRUE(reloaded.GetOptions().RewardTaken());
  EXPECT_EQ(reloaded.GetCounter("tour_items"), 1);  // the loop ran once, over the one item
  ItemRecordPtr sabre = reloaded.GetInventory().FindItem("sabre");
  ASSERT_NE(sabre, nullptr);
  EXPECT_EQ(sabre->Count(), 1);
  EXPECT_EQ(sabre->Level(), 3);
  EXPECT_TRUE(FeatureHints::IsShownByName("clan_window"));
  // The template's record for a known definition, with its part values.
  const ProgressListEntry* record = reloaded.GetProgressLists().FindRecord("gloves");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->first, 1);
  EXPECT_EQ(record->second, 2);
  EXPECT_EQ(record->values, (std::map<std::string, std::string>{{"level", "2"}}));
  // The offer lives on the catalogue product, not in the profile.
  const ShopItemPtr blade = ShopCatalog::Instance().FindById("blade");
  ASSERT_NE(blade->ScriptSale, nullptr);
  EXPECT_EQ(blade->ScriptSale->PriceText, "75");
  EXPECT_EQ(blade->ScriptSale->EndTime, ShopItem::LocalNow() + 3600);
}

}  // namespace
}  // namespace riposte
