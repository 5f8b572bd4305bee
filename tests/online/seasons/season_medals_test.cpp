/*
 * Tests how season medals are split into pages, counted by reward tier and shown in the slots of a
 * panel, which reports a date when a slot is tapped. Both tests rest on the season table set by
 * the fixture: a medal's place picks the tier, and the tier gives the icon and colour.
 */
#include "online/seasons/season_medals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "platform/engine/game_object.h"
#include "tests/support/localized_fixture.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

using Medals = std::vector<std::shared_ptr<const protocol::SeasonMedal>>;

// A startMs of 0 leaves the season start unset, which makes a medal without a date to tell.
std::shared_ptr<const protocol::SeasonMedal> Medal(std::int32_t place, std::int64_t startMs) {
  auto medal = std::make_shared<protocol::SeasonMedal>();
  medal->set_place(place);
  if (startMs > 0) {
    auto start = std::make_shared<protocol::Timestamp>();
    start->set_value(startMs);
    medal->set_season_start(start);
  }
  return medal;
}

class SeasonMedalsTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    auto table = std::make_shared<SeasonTable>();
    for (std::uint32_t bound : {1u, 3u, 10u}) {
      PlaceReward reward;
      reward.key = bound;
      reward.icon = "medal" + std::to_string(bound);
      // The red part is a tenth of the bound, 0.1, 0.3 and 1.0, so a label's colour reveals which
      // tier it was given.
      reward.colour = engine::Color(bound / 10.0f, 0.5f, 0.5f, 1.0f);
      table->tiers.push_back(reward);
    }
    GameContent::Service()->SetSeasonTable(table);
  }
  void TearDown() override {
    // The table is held by GameContent, outside the fixture, so it is taken out again after each
    // test.
    GameContent::Service()->SetSeasonTable(nullptr);
    LocalizedEngineTest::TearDown();
  }
};

TEST_F(SeasonMedalsTest, MedalsArePagedOldestFirstAndCountedByTier) {
  Medals seven;
  // The medals go in newest first, from place 7 at 7000 ms to place 1 at 1000 ms, so the pages
  // have to turn the order round.
  for (int i = 7; i >= 1; --i) seven.push_back(Medal(i, i * 1000));
  const auto pages = SeasonMedalsTab::BuildPages(seven);
  std::vector<std::size_t> sizes;
  for (const auto& page : pages) sizes.push_back(page.medals.size());
  // Three medals fill a page, the seventh stands alone, and an empty page follows. Even without
  // medals there is one page.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1, 0}));
  EXPECT_EQ(pages[0].medals[0]->get_place(), 1) << "the oldest season first";
  EXPECT_EQ(SeasonMedalsTab::BuildPages({}).size(), 1u);

  const auto counts = SeasonMedalsTab::CountTiers({Medal(1, 0), Medal(1, 0), Medal(2, 0), Medal(15, 0)});
  EXPECT_EQ(counts.top, 2);
  EXPECT_EQ(counts.other, 1) << "place 15 earns nothing and counts nowhere";
}

TEST_F(SeasonMedalsTest, APanelShowsItsMedalsInTheirRewardsAndTellsTheTappedDate) {
  auto root = engine::GameObject::Create("Medals");
  auto panel = root->AddComponent<SeasonMedalsPanel>();
  for (int i = 0; i < 4; ++i) {
    SeasonMedalsPanel::Slot slot;
    slot.object = engine::GameObject::Create("Slot", root->transform());
    slot.icon = engine::GameObject::Create("Icon", slot.object->transform())->AddComponent<ResolutionImage>();
    slot.placeLabel = engine::GameObject::Create("Place", slot.object->transform())->AddComponent<LabelAlias>();
    panel->slots.push_back(slot);
  }
  std::vector<MedalTip> tips;
  panel->tipCallback = [&tips](const MedalTip& tip) { tips.push_back(tip); };
  panel->ShowPage(MedalPage{{Medal(1, 86400000), Medal(2, 0)}});
  EXPECT_EQ(panel->ShownSlots(), 2);
  EXPECT_EQ(panel->slots[0].placeLabel->GetText(), "1");
  EXPECT_FLOAT_EQ(panel->slots[0].placeLabel->color().r, 0.1f) << "the first reward's colour";
  EXPECT_FLOAT_EQ(panel->slots[1].placeLabel->color().r, 0.3f) << "place 2 is the second reward's";

  // Place 40 lies past the last bound of 10. The slots are reused, so the second one from the page
  // before must be hidden again.
  panel->ShowPage(MedalPage{{Medal(40, 0)}});
  EXPECT_EQ(panel->ShownSlots(), 1);
  EXPECT_FALSE(panel->slots[0].icon->gameObject()->activeSelf()) << "no reward, no icon";
  EXPECT_EQ(panel->slots[0].placeLabel->color(), engine::Color(0.75f, 0.78f, 0.85f, 1.0f)) << "a plain light number";

  panel->ShowPage(MedalPage{{Medal(1, 86400000), Medal(2, 0)}});
  // Slot 1 holds the medal without a start, and index 5 lies beyond the four slots; both taps are
  // ignored.
  panel->OnSlotTapped(1);
  panel->OnSlotTapped(5);
  EXPECT_TRUE(tips.empty()) << "no season start, or no medal: nothing to tell";
  panel->OnSlotTapped(0);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_FALSE(tips[0].date.empty());
}

}  // namespace
}  // namespace riposte
