// The built-in shop data: the product file's bundles, levels and level group, its timed offer,
// and the configuration's achievement counters, tracks, fight factors and value match rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/content_sections.h"
#include "content/config/fight_modifier_factory.h"
#include "content/content_hosts.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/achievements.h"
#include "content/rules/fight_factor_table.h"
#include "content/rules/rule_state.h"
#include "content/rules/settings_sections.h"
#include "data/config_loader.h"
#include "data/config_sections.h"
#include "data/data_hosts.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Built from the source root and not from the working directory, so the tests find the data
// wherever they are started.
std::string ShopAssetsDataPath(const char* name) {
  return ::riposte::testing::SourceRoot().string() + "/assets/data/" + name;
}

// Loads the two real data files anew before each test, so the numbers expected below are those of
// the files and change with them.
class ShopAssetsTest : public ::testing::Test {
 protected:
  // The order matters: section readers and hosts first, then the master configuration, then the
  // products. A failed ASSERT here ends the set-up and the test body does not run, so the tests
  // need not check the loading again.
  void SetUp() override {
    ContentSections::Install();
    DataHosts::Modify(&ContentSections::FillDataHosts);
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
    ASSERT_TRUE(master_.load_file(ShopAssetsDataPath("master.xml").c_str()));
    ConfigLoader::Load(master_.document_element());
    ASSERT_TRUE(products_.load_file(ShopAssetsDataPath("products.xml").c_str()));
    // The second argument names the stats that the products carry in this load.
    ASSERT_TRUE(ShopCatalog::Instance().Load(products_.child(catalog_names::kRoot), {"power", "guard"}));
  }
  // Puts empty hosts in place of those filled in SetUp, so no reader installed here reaches
  // another test.
  void TearDown() override {
    DataHosts::Install({});
    ContentHosts::Install({});
  }
  pugi::xml_document master_, products_;
  // Created with the fixture, before SetUp runs, so errors logged while the two files load are
  // counted as well.
  engine::LogCapture log_;
};

TEST_F(ShopAssetsTest, BundlesLevelsAndTheLevelGroup) {
  const ShopItemPtr gems = ShopCatalog::Instance().FindById("gemBundle");
  ASSERT_TRUE(gems);
  EXPECT_TRUE(gems->IsRealMoney());
  EXPECT_EQ(gems->GetGemAmount(), 100);
  EXPECT_EQ(gems->GetScaledBonus(), 10);
  EXPECT_EQ(gems->GetStoreProductId(), "com.riposte.gems100");
  const ShopItemPtr sabre = ShopCatalog::Instance().FindById("sabre");
  ASSERT_TRUE(sabre);
  std::vector<int32_t> levels;
  for (const auto& level : sabre->GetLevels()) levels.push_back(level.Values.ItemLevel);
  // Compared as a whole vector, so a missing, doubled or misplaced level fails, whether it comes
  // from the product or from the level group.
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3, 4}));
  const ShopItemPtr two = sabre->GetVariantByLevel(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->Duration, 600);
  EXPECT_EQ(two->SkipPrice, 5);
  // The weapon gate of the configuration (3) keeps the gated level 4 within reach.
  ShopItemPtr current, next;
  // Both products are handed back through the last two arguments. They start out null, so the test
  // checks next before it reads the level.
  sabre->FindUpgrade(10, 3, current, next);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->ItemLevel, 4);
}

TEST_F(ShopAssetsTest, AchievementsFactorsAndGatesOfTheConfiguration) {
  const TrackedCounterRegistry& counters = RuleState::GetTrackedCounters();
  EXPECT_EQ(counters.GetByType(2).count("bossHits"), 1u);
  EXPECT_EQ(counters.GetByType(0).count("wins"), 1u);
  EXPECT_EQ(counters.GetByType(1).count("losses"), 1u);
  // One counter may be listed under two types: combos has to be found under type 0 and under type
  // 1 for the sum to reach 2.
  EXPECT_EQ(counters.GetByType(0).count("combos") + counters.GetByType(1).count("combos"), 2u);
  const AchievementTrack* wins = RuleState::GetAchievementTracks().FindByName("wins");
  ASSERT_TRUE(wins);
  // An ASSERT, because the next line indexes the third stage.
  ASSERT_EQ(wins->stages.size(), 3u);
  EXPECT_EQ(wins->stages[2]->threshold, 10);
  EXPECT_FLOAT_EQ(RuleState::GetFightFactors().GetFactor("hitMeter", nullptr), 2.0f);
  // The loadout rating's table is the same one, filled by the same section.
  const RatingFactorTable& rating = RatingFactorTable::Instance();
  // Compares addresses: two accessors, one object, so a change made through either is seen through
  // both.
  EXPECT_EQ(&rating, &RuleState::GetFightFactors());
  EXPECT_FLOAT_EQ(rating.GetX(), 1.0f);
  EXPECT_FLOAT_EQ(rating.GetY(), 0.5f);
  EXPECT_FLOAT_EQ(rating.GetZ(), 0.25f);
  // The same 3 is the weapon gate that the upgrade look-up of the test above relies on.
  EXPECT_EQ(RuleState::MatchValue("weapon"), 3);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(ShopAssetsTest, TheBuiltInLinksTimingsAndOfferLinks) {
  // Exact comparison holds for these floats because 1.5 and 0.25 have exact binary forms.
  EXPECT_EQ(UiTimings::GetPopupSeconds(), 1.5f);
  EXPECT_EQ(UiTimings::GetPulseFrames(), 90);
  EXPECT_EQ(UiTimings::GetStepFloatDefault(), 0.25f);
  EXPECT_EQ(LinksSection::GetNoticeText(), "Welcome back");
  EXPECT_EQ(LinksSection::GetNoticeText2(), "New season soon");
  EXPECT_TRUE(LinksSection::GetProgressReporting());
  EXPECT_EQ(LinksSection::GetSettingsUrl(), "https://riposte.example/settings");
  EXPECT_EQ(LinksSection::GetDialogUrl(), "https://riposte.example/help");
  EXPECT_EQ(LinksSection::GetEnvironmentName(), "production");
  const OfferLink* link = OfferLinkList::Instance().Find("bossFight");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->OfferId, "pack_gems_small");
  // Covers the loading in SetUp too: the built-in files must be read without a single error.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A product's built-in sale is its timed offer: in force inside its window only, and the
// catalogue's latest sale end; one whose window is empty or reversed is left out, logged.
TEST_F(ShopAssetsTest, TheTimedOfferOfTheProductFileRunsInsideItsWindow) {
  ShopCatalog& catalog = ShopCatalog::Instance();
  const ShopItemPtr gems = catalog.FindById("gemBundle");
  ASSERT_TRUE(gems && gems->StoreSale);
  // Taken from the loaded sale and not written out, so the test still holds when the offer's
  // window is moved in the data file.
  const std::int64_t start = gems->StoreSale->StartTime, end = gems->StoreSale->EndTime;
  EXPECT_EQ(gems->StoreSale->Label, "Winter offer");
  EXPECT_EQ(catalog.LatestSaleEnd(start + 1), end);
  EXPECT_EQ(catalog.BestSaleProduct(start + 1), gems);
  // Both ends lie outside the window. The result -1 also means that no other money product has a
  // sale in force at those moments.
  for (const std::int64_t outside : {start, end}) EXPECT_EQ(catalog.LatestSaleEnd(outside), -1) << outside;

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<products>
      <product id="late"><sale name="x" start="20" end="10"/></product>
      <product id="empty"><sale name="y" start="5" end="5"/></product>
      <product id="open" category="store"><sale name="z" end="30"/></product></products>)"));
  // Drops whatever the first load logged, so the count at the end belongs to the three products
  // below.
  log_.Clear();
  ASSERT_TRUE(catalog.Load(document.child(catalog_names::kRoot)));
  // The product itself stays in the catalogue; what it loses is the sale. Here the end 10 lies
  // before the start 20, and in the next product both are 5.
  EXPECT_FALSE(catalog.FindById("late")->StoreSale);
  EXPECT_FALSE(catalog.FindById("empty")->StoreSale);
  // A sale without a start is valid and already runs: at 29 its end, 30, is still ahead.
  EXPECT_EQ(catalog.LatestSaleEnd(29), 30);
  // One error for the reversed window and one for the empty one; the absent start is not reported.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 2u);
}

}  // namespace
}  // namespace riposte
