// The raid battle screen's player list and its rows: the compact damage, presence and the
// out-of-raid look, the qualifying damage's colour against the reward's strict test, shared
// places with the player first, the rewards by place, and the list's reorder at the next frame.
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_player_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "online/online_hosts.h"
#include "online/online_services.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/text/number_text.h"

namespace riposte {
namespace {

using protocol::PlayerStatus;
using protocol::RaidPlayerStatus;

// Checks how raid damage turns into text, places and rewards, first through two plain functions
// and then through a real list panel. The panel takes its own player id, qualifying damage and
// reward table from the shared OnlineServices sources, which the fixture fills before Init.
// SetPlayer stores a record and marks the list dirty; the sorting and the row contents follow at
// the next frame, so a test runs Frame before it reads rows, places or scroll.
constexpr std::int64_t kRaidPlayerListOwnId = 7;

// The name is built from the id, so P7 in an expected row is the player's own row.
protocol::ShortPlayer RaidPlayerListPlayer(std::int64_t id,
                                           PlayerStatus status = PlayerStatus::ONLINE,
                                           std::int64_t clan = 0) {
  protocol::ShortPlayer player;
  player.set_player_id(id);
  player.set_display_name("P" + std::to_string(id));
  player.set_status(status);
  player.set_clan_id(clan);
  return player;
}

// This record carries the damage and the raid status, while the short player carries presence and
// clan. SetPlayer takes both, so they are built with the same id.
protocol::RaidBattlePlayer Entry(std::int64_t id, std::int32_t damage,
                                 RaidPlayerStatus status = RaidPlayerStatus::IN_RAID) {
  protocol::RaidBattlePlayer entry;
  entry.set_player_id(id);
  entry.set_damage_done(damage);
  entry.set_status(status);
  return entry;
}

TEST(RaidDamageTextTest, LargeDamageShowsInThousandsAndMillionsCut) {
  const NumberText::CompactMarks marks{".", "K", "M"};
  // The cut never rounds up: 999999 stays 999.9K instead of becoming 1000.0K, and 2350000 gives
  // 2.3M. Shortening starts at 100000; 99999 is still written out in full.
  const std::pair<std::int64_t, const char*> cases[] = {
      {999999, "999.9K"}, {1000000, "1.0M"}, {99999, "99,999"}, {100000, "100.0K"}, {2350000, "2.3M"}, {0, "0"}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(NumberText::FormatCompact(value, marks), shown) << value;
}

TEST(RaidPlaceRewardTest, APlaceTakesItsOwnOrTheNearestBetterBoundsReward) {
  std::map<std::int32_t, RaidPlaceReward> table;
  for (const int bound : {1, 2, 3, 10}) table[bound] = RaidPlaceReward{bound, 0.0f, bound, ""};
  struct Case {
    std::int32_t place;
    float damage;
    // With bounds 1, 2, 3 and 10, place 7 takes the reward of 3, the largest bound not above it,
    // and place 12 takes that of 10. Zero damage earns nothing, whatever the place.
    int bound;  // 0: none
  } const cases[] = {{7, 50.0f, 3}, {2, 50.0f, 2}, {10, 50.0f, 10}, {12, 50.0f, 10}, {7, 0.0f, 0}};
  for (const Case& c : cases) {
    const RaidPlaceReward* reward = RaidPlayerListPanel::RewardFor(table, c.place, c.damage);
    EXPECT_EQ(reward ? reward->bound : 0, c.bound) << c.place << " " << c.damage;
  }
  // A table whose only bound is 0 gives nothing to later places.
  EXPECT_EQ(RaidPlayerListPanel::RewardFor({{0, RaidPlaceReward{}}}, 5, 10.0f), nullptr);
}

class RaidPlayerListTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // These sources are shared by the whole process, so TearDown empties them again. They ignore
    // the boss id they are given, so the bossId set below does not change the threshold or the
    // table.
    RaidBattleSources& sources = OnlineServices::Current().raidBattleSources;
    sources.ownPlayerId = [] { return kRaidPlayerListOwnId; };
    sources.qualifyingDamage = [](std::int32_t) { return 100.0f; };
    sources.placeRewards = [](std::int32_t) {
      std::map<std::int32_t, RaidPlaceReward> table;
      for (const int bound : {1, 2, 3, 10}) table[bound] = RaidPlaceReward{bound, 0.0f, bound, ""};
      return table;
    };
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("List", canvas_go_->transform());
    // A height of 200 holds two rows without scrolling but not twelve, which the scroll test
    // relies on.
    go->GetComponent<engine::RectTransform>()->set_sizeDelta({400.0f, 200.0f});
    list_ = go->AddComponent<RaidPlayerListPanel>();
    list_->Init();
    list_->bossId = 3;
  }
  void TearDown() override {
    OnlineServices::Current().raidBattleSources = {};
    UiTest::TearDown();
  }
  // Writes the rows in display order, for example "P7 #1 150 reward", so one comparison covers
  // order, place, damage and whether a reward is shown.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : list_->Cards()) {
      rows.push_back(row->Name() + " #" + row->placeLabel->text() + " " + row->damageLabel->text() +
                     (row->RewardPath().empty() ? "" : " reward"));
    }
    return rows;
  }
  engine::Ref<RaidPlayerListPanel> list_;
};

// Player 3 is added before the own player with the same 150 damage, so insertion order alone would
// put P3 on top. Both share place 1, and P4 gets 3, not 2, because two players are ahead. P5 has
// no damage and so neither place nor reward.
TEST_F(RaidPlayerListTest, EqualDamageSharesAPlaceWithThePlayerFirst) {
  for (const auto& [id, damage] : std::vector<std::pair<std::int64_t, int>>{
           {3, 150}, {kRaidPlayerListOwnId, 150}, {4, 120}, {5, 0}}) {
    list_->SetPlayer(Entry(id, damage), RaidPlayerListPlayer(id));
  }
  EXPECT_TRUE(list_->IsDirty());
  Frame();
  EXPECT_FALSE(list_->IsDirty());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"P7 #1 150 reward", "P3 #1 150 reward", "P4 #3 120 reward", "P5 #- 0"}));
  EXPECT_EQ(list_->OwnPlace(), 1);
}

TEST_F(RaidPlayerListTest, ThePlaceOfAQualifyingDamageAndItsColours) {
  // Damage equal to the threshold: the qualifying colour, but the reward's strict test fails.
  struct Case {
    int damage;
    const char* place;
    bool qualifiedColour;
    float rewardAlpha;
  } const cases[] = {{100, "-", true, 0.5f}, {101, "1", true, 1.0f}, {99, "-", false, 0.5f}};
  for (const Case& c : cases) {
    // The same id is set each time, so one row is updated. Its damage also falls from 101 to 99,
    // which shows that a new record replaces the old one even when it is lower.
    list_->SetPlayer(Entry(kRaidPlayerListOwnId, c.damage),
                     RaidPlayerListPlayer(kRaidPlayerListOwnId));
    Frame();
    const auto row = list_->Find(kRaidPlayerListOwnId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->placeLabel->text(), c.place) << c.damage;
    EXPECT_EQ(row->damageLabel->color() == raid_row_names::kQualified, c.qualifiedColour) << c.damage;
    EXPECT_FLOAT_EQ(row->rewardImage->color().a, c.rewardAlpha) << c.damage;
  }
}

TEST_F(RaidPlayerListTest, PresenceFollowsTheStatusesAndOutOfRaidFadesTheRow) {
  struct Case {
    PlayerStatus presence;
    RaidPlayerStatus status;
    const char* icon;  // none: hidden
    float alpha;
  } const cases[] = {
      {PlayerStatus::OFFLINE, RaidPlayerStatus::IN_RAID, raid_row_names::kOfflineIcon, 1.0f},
      {PlayerStatus::ONLINE, RaidPlayerStatus::IN_RAID, raid_row_names::kInRaidIcon, 1.0f},
      {PlayerStatus::IN_RAID_BATTLE, RaidPlayerStatus::IN_RAID_ROUND, raid_row_names::kInRoundIcon, 1.0f},
      {PlayerStatus::ONLINE, RaidPlayerStatus::OUT_OF_RAID, nullptr, raid_row_names::kOutOfRaidAlpha},
  };
  // A fresh id for each case keeps the earlier rows in the list, so the count after the loop
  // covers four players, of whom only the third is in a round.
  std::int64_t id = 20;
  for (const Case& c : cases) {
    list_->SetPlayer(Entry(id, 10, c.status), RaidPlayerListPlayer(id, c.presence));
    Frame();
    const auto row = list_->Find(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->presenceIcon->gameObject()->activeSelf(), c.icon != nullptr) << id;
    EXPECT_FLOAT_EQ(row->Alpha(), c.alpha) << id;
    ++id;
  }
  EXPECT_EQ(list_->CountInRound(), 1);
  // A status for a player without a record changes nothing.
  list_->SetStatus(RaidPlayerListPlayer(99), RaidPlayerStatus::IN_RAID_ROUND);
  EXPECT_EQ(list_->CountInRound(), 1);
  EXPECT_FALSE(list_->Contains(99));
}

TEST_F(RaidPlayerListTest, AShortListDoesNotScrollAndALongOneGoesToTheOwnPlace) {
  list_->SetPlayer(Entry(kRaidPlayerListOwnId, 5), RaidPlayerListPlayer(kRaidPlayerListOwnId));
  list_->SetPlayer(Entry(2, 50), RaidPlayerListPlayer(2));
  Frame();
  EXPECT_FALSE(list_->ScrollEnabled());
  EXPECT_FLOAT_EQ(list_->Scroll(), 0.0f);
  for (std::int64_t id = 100; id < 110; ++id)
    list_->SetPlayer(Entry(id, 1000 - static_cast<int>(id)), RaidPlayerListPlayer(id));
  Frame();
  EXPECT_TRUE(list_->ScrollEnabled());
  // The own place is a position in the sorted list and is counted even though 5 damage is below
  // the qualifying 100.
  EXPECT_EQ(list_->OwnPlace(), 12);
  EXPECT_GT(list_->Scroll(), 0.0f);
}

TEST_F(RaidPlayerListTest, APlayerWithoutAClanAsksForNone) {
  list_->SetPlayer(Entry(2, 10), RaidPlayerListPlayer(2, PlayerStatus::ONLINE, 0));
  Frame();
  // Clan id 0 means no clan, so building the row must not start a clan request.
  EXPECT_EQ(list_->Find(2)->ClanRequests(), 0);
}

}  // namespace
}  // namespace riposte
