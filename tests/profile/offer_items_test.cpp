// The offer list: one offer item per pack of the content service's item index, shown while a
// dated pack is within its window and not hidden.
#include "profile/offer_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "data/content_service.h"
#include "profile/game_data.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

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
    index->packs = {Pack("dated", 100, 200), Pack("hidden", 100, 200, true), Pack("undated", 0, 200),
                    Pack("open", 100, 0), Pack("ended", 10, 50)};
    index->packs[0].contents = {{"potion", 2}, {"tokens", 5}};
    ServiceLocator::ContentService()->SetItemIndex(index);
  }
  void TearDown() override {
    GameData::OfferItems().clear();
    EngineTest::TearDown();
  }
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
  ServiceLocator::ContentService()->SetItemIndex(nullptr);
  EXPECT_TRUE(GameData::BuildOfferItems(150).empty());
  EXPECT_EQ(GameData::OfferItems().size(), 5u);
  GameData::RefreshOfferItems();
  EXPECT_TRUE(GameData::OfferItems().empty());
}

}  // namespace
}  // namespace riposte
