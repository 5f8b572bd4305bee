// The offer list: one offer item per pack of the content service's item index, shown while a
// dated pack is within its window and not hidden.
#include "profile/offer_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "device/device_info.h"
#include "platform/engine/device_clock.h"
#include "profile/game_data.h"
#include "profile/profile_hosts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// The hidden argument goes into secondFlag. A start or end of 0 means that the pack has no such
// time.
PackDef Pack(const char* id, int64_t start, int64_t end, bool hidden = false) {
  PackDef pack;
  pack.id = id;
  pack.title = std::string(id) + " title";
  pack.description = std::string(id) + " text";
  pack.startTime = start;
  pack.endTime = end;
  pack.secondFlag = hidden;
  return pack;
}

class OfferItemsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto index = std::make_shared<ItemIndexTable>();
    // One pack for each reason to show or not: a full window, the same window but hidden, no
    // start, no end, and a window already over at the times tested.
    index->packs = {Pack("dated", 100, 200), Pack("hidden", 100, 200, true), Pack("undated", 0, 200),
                    Pack("open", 100, 0), Pack("ended", 10, 50)};
    index->packs[0].contents = {{"potion", 2}, {"tokens", 5}};
    GameContent::Service()->SetItemIndex(index);
  }
  void TearDown() override {
    // The offer list is static and outlives the fixture, so it is emptied here; the test of the
    // kept list expects to find it empty.
    GameData::OfferItems().clear();
    EngineTest::TearDown();
  }
  // Writes each id with + for shown and - for not, in list order, so that one string comparison
  // covers order, number and visibility.
  static std::string Shown(const std::vector<OfferItemPtr>& items) {
    std::string out;
    for (const auto& item : items) out += item->Id + (item->Shown ? "+ " : "- ");
    return out;
  }
};

TEST_F(OfferItemsTest, EveryPackBecomesAnOfferAndTheDatedOnesInTheirWindowShow) {
  struct Case {
    int64_t now;
    const char* shown;
  };
  // Only the dated pack ever changes. The undated and open packs stay off at every time because
  // one end of their window is missing.
  const Case cases[] = {
      {99, "dated- hidden- undated- open- ended- "},
      {100, "dated+ hidden- undated- open- ended- "},  // the start is inside the window
      {150, "dated+ hidden- undated- open- ended- "},
      {200, "dated- hidden- undated- open- ended- "},  // the end is not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(Shown(GameData::BuildOfferItems(c.now)), c.shown);
  }
}

TEST_F(OfferItemsTest, AnOfferCarriesItsPackAndASaleUntilThePacksEnd) {
  // The items follow the order of the index, so entry 0 is the dated pack and entry 1 the hidden
  // one, which gets a sale although it is not shown.
  const std::vector<OfferItemPtr> items = GameData::BuildOfferItems(150);
  ASSERT_EQ(items.size(), 5u);
  const OfferItem& dated = *items[0];
  EXPECT_EQ(dated.Category, OfferItem::kOfferCategory);
  EXPECT_EQ(dated.Title, "dated title");
  EXPECT_EQ(dated.Details, "dated text");
  EXPECT_EQ(dated.GetOffer().id, "dated");
  ASSERT_TRUE(dated.StoreSale);
  EXPECT_EQ(dated.StoreSale->EndTime, 200);
  EXPECT_TRUE(dated.StoreSale->Timed);
  EXPECT_EQ(dated.StoreSale->Amount, 2) << "the count of the pack's first content entry";
  ASSERT_TRUE(items[1]->StoreSale);
  EXPECT_EQ(items[1]->StoreSale->Amount, 0) << "a pack without contents";
  // A copy is an offer item too.
  EXPECT_TRUE(std::dynamic_pointer_cast<OfferItem>(dated.NewInstance()));
}

TEST_F(OfferItemsTest, TheListIsKeptUntilItIsBuiltAgainAndIsEmptyWithoutAnIndex) {
  EXPECT_TRUE(GameData::OfferItems().empty());
  GameData::RefreshOfferItems();
  EXPECT_EQ(GameData::OfferItems().size(), 5u);
  GameContent::Service()->SetItemIndex(nullptr);
  // Building returns a new list and leaves the kept one alone, which still has its five items
  // afterwards. Only a refresh replaces it, here with an empty list.
  EXPECT_TRUE(GameData::BuildOfferItems(150).empty());
  EXPECT_EQ(GameData::OfferItems().size(), 5u);
  GameData::RefreshOfferItems();
  EXPECT_TRUE(GameData::OfferItems().empty());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Packs as products: their price, the shown amount, the saving against a reference pack and the
// server-time window, on a small index of priced packs.
class PackProductTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The offset is fixed before DeviceInfo is reset, the same order as in the server clock test,
    // where each case changes the offset.
    engine::DeviceClock::SetFixedOffsetSeconds(0);
    DeviceInfo::ResetForTests();
    // The callback reads now_ each time it runs, so a test moves the server clock by assigning to
    // it. It captures the fixture, so TearDown has to remove it.
    ProfileHosts::Modify([this](ProfileHosts& hosts) { hosts.serverNowSeconds = [this] { return now_; }; });
    auto index = std::make_shared<ItemIndexTable>();
    // The fixture and the content service share one table, so packs added after this point can be
    // found by lookups through the service.
    index_ = index;
    GameContent::Service()->SetItemIndex(index);
  }
  void TearDown() override {
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.serverNowSeconds = nullptr; });
    engine::DeviceClock::UseSystem();
    DeviceInfo::ResetForTests();
    EngineTest::TearDown();
  }
  // The returned reference points into the packs vector and may dangle after the next AddPack, so
  // it is to be used before another pack is added.
  PackDef& AddPack(const char* id, int price, const char* reference = "") {
    PackDef pack = Pack(id, 100, 200);
    pack.price = price;
    pack.reference = reference;
    index_->packs.push_back(pack);
    return index_->packs.back();
  }
  std::shared_ptr<ItemIndexTable> index_;
  int64_t now_ = 0;
};

TEST_F(PackProductTest, TheSavingAgainstTheReferencePackIsAWholePercentRoundedToFive) {
  struct Case {
    int price;
    int reference;
    const char* percent;
  };
  // The percent is (price - reference) * 100 / reference. For 150 against 200 that is -50 * 100 /
  // 200 = -25, and the text drops the sign. From six up the result goes to the nearest multiple of
  // five.
  const Case cases[] = {
      {150, 200, "25"},
      {197, 200, "1"},    // -1.5 truncates to -1, below six it stays, shown without its sign
      {100, 200, "50"},
      {188, 200, "5"},    // -6 rounds to -5
      {172, 200, "15"},   // -14 rounds to -15
      {300, 200, "50"},   // dearer than the reference: the magnitude still
      {200, 200, "0"},
      {150, 0, "0"},      // a free reference gives no saving (no division by it)
      {150, -20, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " against " + std::to_string(c.reference));
    // Every case reuses the ids "reference" and "deal", so the packs of the case before must go or
    // the lookup could find an old price.
    index_->packs.clear();
    // The reference has to be in the index before the deal is turned into an item, because the
    // percent is worked out at that moment.
    AddPack("reference", c.reference);
    const auto item = OfferItem::CreateFromPack(AddPack("deal", c.price, "reference"));
    ASSERT_TRUE(item->StoreSale);
    EXPECT_EQ(item->StoreSale->DiscountText, c.percent);
    EXPECT_EQ(item->StoreSale->PriceText, std::to_string(c.price));
    EXPECT_EQ(item->GemPrice, c.price);
  }
  // A reference the index does not know, or none, leaves the percent at 0.
  index_->packs.clear();
  EXPECT_EQ(OfferItem::CreateFromPack(AddPack("deal", 150, "missing"))->StoreSale->DiscountText, "0");
  EXPECT_EQ(OfferItem::CreateFromPack(AddPack("plain", 150))->StoreSale->DiscountText, "0");
}

TEST_F(PackProductTest, TheShownAmountIsTheFirstEntryOfTheLootRecordThePackNames) {
  auto loot = std::make_shared<LootContainerTable>();
  LootContainerDef record;
  record.id = "chest";
  record.items = {{"potion", 7}, {"elixir", 2}};
  loot->containers = {record};
  GameContent::Service()->SetLootContainers(loot);
  PackDef& pack = AddPack("deal", 10);
  pack.contents = {{"tokens", 3}};
  struct Case {
    const char* record;
    int64_t amount;
  } cases[] = {{"chest", 7}, {"", 3}, {"missing", 0}};
  // A pack that names a known record shows that record's first entry, 7, and not its own 3.
  // Without a record name its own contents count. A name that no record has gives 0 and does not
  // fall back to the contents.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    pack.record = c.record;
    EXPECT_EQ(OfferItem::CreateFromPack(pack)->StoreSale->Amount, c.amount);
  }
  GameContent::Service()->SetLootContainers(nullptr);
}

TEST_F(PackProductTest, APackIsAvailableFromItsStartUntilJustBeforeItsEndOnTheServerClock) {
  const auto item = OfferItem::CreateFromPack(AddPack("deal", 10));
  struct Case {
    int64_t server;
    int offset;
    bool available;
    // Availability compares server time plus offset with 100 and 200; the sale compares the server
    // time alone with the end. So 40 + 60 = 100 is available, while 150 + 60 = 210 is not,
    // although its sale still runs. At 99 the sale is on before the pack is available, as the sale
    // has no start check.
    bool onSale;
  } cases[] = {
      {99, 0, false, true}, {100, 0, true, true},  {199, 0, true, true},
      {200, 0, false, false},  // the end itself is outside, and the sale has ended
      {40, 60, true, true},    // the pack's times are local: the device's offset counts
      {150, 60, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.server) + "+" + std::to_string(c.offset));
    engine::DeviceClock::SetFixedOffsetSeconds(c.offset);
    DeviceInfo::ResetForTests();
    now_ = c.server;
    EXPECT_EQ(item->IsAvailable(), c.available);
    // The sale runs on the server's seconds (0 is now), a later time given runs on that.
    EXPECT_EQ(item->GetActiveSale(0) != nullptr, c.onSale);
    EXPECT_EQ(item->HasSaleInForce(), c.onSale);
  }
  // The server clock still stands at 150 here, where the sale is on, so the null result comes from
  // the 250 passed in.
  EXPECT_FALSE(item->GetActiveSale(250)) << "a time given is taken as it is";
}

TEST_F(PackProductTest, APackOutsideItsLevelWindowIsHidden) {
  PackDef& pack = AddPack("deal", 10);
  pack.minLevel = 5;
  pack.maxLevel = 10;
  const auto item = OfferItem::CreateFromPack(pack);
  struct Case {
    int32_t level;
    bool outside;
  } cases[] = {{4, true}, {5, false}, {10, false}, {11, true}};
  // Both ends of the level window are inside: 5 and 10 may buy, 4 and 11 may not.
  for (const Case& c : cases) EXPECT_EQ(item->IsOutsideLevels(c.level), c.outside) << c.level;
  EXPECT_EQ(item->PlayerLevel, 5) << "the product's own level gate is the pack's least level";
  // Level 0 lies below the least level of 5, so the item is hidden.
  EXPECT_TRUE(item->IsHidden()) << "no profile counts as level 0";
  PackDef open = Pack("open", 100, 200);
  EXPECT_FALSE(OfferItem::CreateFromPack(open)->IsHidden()) << "without a window every level may buy";
}

// The shipped deals against their reference crate, as the shop shows them.
TEST_F(PackProductTest, TheShippedCrateDealsShowTheirSavings) {
  pugi::xml_document document;
  // This reads the real data file, so a change to the crate prices, levels or contents there has
  // to be matched in the expectations below.
  ASSERT_TRUE(document.load_string(testing::ReadSourceFile("assets/data/content/item_index.xml").c_str()));
  const std::shared_ptr<ItemIndexTable> shipped = ContentTableParsers::ParseItemIndex(document);
  ASSERT_TRUE(shipped);
  // The reference pack is looked up through the content service, so the parsed index must be
  // installed there, replacing the small one from SetUp.
  GameContent::Service()->SetItemIndex(shipped);
  struct Case {
    const char* id;
    const char* percent;
  } cases[] = {{"elixir_crate_deal", "25"}, {"elixir_crate_small", "1"}, {"elixir_crate", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const PackDef* pack = shipped->FindPack(c.id);
    ASSERT_TRUE(pack);
    EXPECT_EQ(OfferItem::CreateFromPack(*pack)->StoreSale->DiscountText, c.percent);
  }
  const PackDef* small = shipped->FindPack("elixir_crate_small");
  EXPECT_EQ(small->currencyPrices, (std::vector<std::pair<std::string, int>>{{"tokens", 40}}));
  EXPECT_EQ(small->contents.size(), 1u) << "a currency price is no content";
  EXPECT_TRUE(small->itemDialog);
  EXPECT_EQ(small->minLevel, 3);
  EXPECT_EQ(small->maxLevel, 30);
}

}  // namespace
}  // namespace riposte
