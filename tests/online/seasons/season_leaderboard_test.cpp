/*
 * Tests how leaderboard rows become the entries of a list, and how the list and its view behave on
 * game objects. GroupRows brings equal ratings together, Rebuild looks up the players, drops rows
 * and numbers the rest, and MarkRewardBoundary then picks an index from the result. Those steps
 * are tested without the engine fixture; the loading overlay and the spawning of a short list need
 * it.
 */
#include "online/seasons/season_leaderboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/seasons/leaderboard_entry.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/seasons/leaderboard_panel.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

std::shared_ptr<protocol::SeasonLeaderboardRows> SeasonLeaderboardMakeRows(
    const std::vector<std::pair<std::int64_t, std::int32_t>>& items) {
  auto rows = std::make_shared<protocol::SeasonLeaderboardRows>();
  for (const auto& [id, rating] : items) {
    auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
    row->set_id(id);
    row->set_rating(rating);
    rows->get_items().push_back(row);
  }
  return rows;
}

// Players 1 to 99 are cached as "P<id>" with dan id % 7, except the ids given.
SeasonLeaderboard::FindPlayer CacheWithout(std::vector<std::int64_t> missing) {
  // The ids are captured by value because the returned function outlives this call. A null result
  // stands for a player who is not cached.
  return [missing](std::int64_t id) -> std::shared_ptr<const protocol::ShortPlayer> {
    for (std::int64_t m : missing) {
      if (m == id) return nullptr;
    }
    auto player = std::make_shared<protocol::ShortPlayer>();
    player->set_player_id(id);
    player->set_display_name("P" + std::to_string(id));
    player->set_dan(static_cast<std::int32_t>(id % 7));
    return player;
  };
}

// A spacer is an entry without a value and is written as 0, which cannot be mistaken for a place
// since places start at 1.
std::vector<int> PlacesOf(const SeasonLeaderboard::Entries& entries) {
  std::vector<int> places;
  for (const auto& entry : entries) places.push_back(entry ? entry->place : 0);
  return places;
}

// Runs both steps, grouping and then rebuilding. The default maximum of -1 sets no limit, and an
// own id of -1 matches none of the players used here.
SeasonLeaderboard::Entries Build(const std::vector<std::pair<std::int64_t, std::int32_t>>& items,
                                 std::vector<std::int64_t> missing = {}, bool spacers = false, int maximum = -1,
                                 std::int64_t own = -1) {
  return SeasonLeaderboard::Rebuild(SeasonLeaderboard::GroupRows(*SeasonLeaderboardMakeRows(items)),
                                    CacheWithout(std::move(missing)), own, spacers, maximum);
}

TEST(SeasonLeaderboardEntriesTest, PlacesAreCompetitionPlacesOverTheCachedPlayersWithARating) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, std::int32_t>> items;
    std::vector<std::int64_t> missing;
    std::vector<int> places;
  };
  // Places count the entries that remain, not the rows received: with player 2 missing from 100,
  // 100, 90, the 90 takes place 2 instead of 3. Ratings 30, 20, 30 are regrouped to 30, 30, 20,
  // which gives 1, 1, 3.
  const Case cases[] = {
      {"ties share", {{1, 100}, {2, 90}, {3, 90}, {4, 80}}, {}, {1, 2, 2, 4}},
      {"three tied", {{1, 50}, {2, 50}, {3, 50}, {4, 40}}, {}, {1, 1, 1, 4}},
      {"uncached skipped", {{1, 100}, {2, 90}, {3, 80}}, {2}, {1, 2}},
      {"an uncached tie lends nothing", {{1, 100}, {2, 100}, {3, 90}}, {2}, {1, 2}},
      {"ratings below 1 never show", {{1, 10}, {2, 0}, {3, -4}}, {}, {1}},
      {"groups keep first occurrence", {{1, 30}, {2, 20}, {3, 30}}, {}, {1, 1, 3}},
      {"all uncached", {{1, 30}, {2, 20}}, {1, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlacesOf(Build(c.items, c.missing)), c.places);
  }
  const auto grouped = Build({{1, 30}, {2, 20}, {3, 30}});
  EXPECT_EQ(grouped[1]->playerId, 3) << "the 30s come together, in the server's order";
  EXPECT_EQ(grouped[0]->displayName, "P1");
  EXPECT_EQ(grouped[0]->extraValue, 1) << "the dan";
  EXPECT_EQ(grouped[0]->prevDayPlace, -1);
}

TEST(SeasonLeaderboardEntriesTest, SpacersTheMaximumAndTheOwnEntry) {
  const auto spaced = Build({{1, 30}, {2, 20}, {3, 10}}, {}, true);
  // One spacer opens the list and one closes it, so three players make five entries.
  EXPECT_EQ(PlacesOf(spaced), (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_FALSE(spaced.front().has_value());
  // The maximum counts spacers as well: of the five entries the first four stay, which are the
  // opening spacer and places 1 to 3.
  EXPECT_EQ(PlacesOf(Build({{1, 30}, {2, 20}, {3, 10}}, {}, true, 4)), (std::vector<int>{0, 1, 2, 3}))
      << "the last entry and the closing spacer make way";
  EXPECT_TRUE(Build({{1, 0}}, {}, true).empty()) << "no entries, no spacers";
  EXPECT_EQ(PlacesOf(Build({{1, 30}, {2, 20}, {3, 10}, {4, 5}}, {}, false, 3)), (std::vector<int>{1, 2, 3}));
  const auto own = Build({{1, 30}, {2, 20}}, {}, false, -1, 2);
  EXPECT_FALSE(own[0]->own);
  EXPECT_TRUE(own[1]->own);
}

TEST(SeasonLeaderboardEntriesTest, TheBoundaryGoesToTheFirstEntryAtTheFirstBound) {
  std::vector<std::pair<std::int64_t, std::int32_t>> items;
  for (int i = 1; i <= 12; ++i) items.push_back({i, 100 - i});
  const auto entries = Build(items, {}, true);
  // The result holds list indexes, not places. The opening spacer takes index 0, so place 10 sits
  // at index 10. With 12 players no place reaches 50, and nothing is marked.
  EXPECT_EQ(SeasonLeaderboard::MarkRewardBoundary(entries, 10), (std::vector<int>{10})) << "spacer first";
  EXPECT_EQ(SeasonLeaderboard::MarkRewardBoundary(entries, 50), (std::vector<int>{}));
  EXPECT_EQ(SeasonLeaderboard::MarkRewardBoundary(Build({{1, 5}}), 1), (std::vector<int>{})) << "one entry";
  // Without spacers the first entry has index 0, and its place 1 already meets a bound of 0.
  EXPECT_EQ(SeasonLeaderboard::MarkRewardBoundary(Build({{1, 5}, {2, 4}}), 0), (std::vector<int>{0}));
}

class LeaderboardListViewTest : public engine::testing::EngineTest {};

TEST_F(LeaderboardListViewTest, TheOverlayFollowsLoadingOnlyWhileThePanelIsShown) {
  auto panelObject = engine::GameObject::Create("Panel");
  auto panel = panelObject->AddComponent<LeaderboardPanel>();
  auto listObject = engine::GameObject::Create("List");
  auto view = listObject->AddComponent<LeaderboardListView>();
  auto overlay = engine::GameObject::Create("Overlay");
  auto spinner = engine::GameObject::Create("Spinner");
  auto other = engine::GameObject::Create("Other");
  view->Init(panel, overlay, spinner, nullptr);
  view->Init(nullptr, other, other, nullptr);
  EXPECT_EQ(view->LoadingOverlay().get(), overlay.get()) << "the first references hold";

  view->SetLoading(true);
  // The view applies the loading state during a frame, so each check of the overlay follows one.
  Frame();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(spinner->activeSelf());
  panelObject->SetActive(false);
  view->SetLoading(false);
  Frame();
  EXPECT_TRUE(overlay->activeSelf()) << "a hidden panel leaves its overlay";
  // SetLoading is not called again: the false given while the panel was hidden is kept and takes
  // effect in the first frame after the panel returns.
  panelObject->SetActive(true);
  Frame();
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(spinner->activeSelf());

  engine::Object::DestroyImmediate(listObject.get());
  // After the destruction the handle may compare equal to null or still reach a component marked
  // as destroyed; either is accepted.
  EXPECT_TRUE(view.get() == nullptr || view->IsDestroyed());
}

// A list short enough to be whole within its first batch has ended its spawn when the call
// returns; a later one starts afresh.
TEST_F(LeaderboardListViewTest, AListWholeInItsFirstBatchIsNotLeftSpawning) {
  auto listObject = engine::GameObject::Create("List");
  auto view = listObject->AddComponent<LeaderboardListView>();
  SeasonLeaderboard list(view, nullptr, nullptr, true);
  int built = 0;
  const auto rows = SeasonLeaderboardMakeRows({{1, 50}, {2, 40}});
  list.SetRows(rows, [&built] { ++built; });
  // No frame has run since SetRows, so the callback must have been called from within it.
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(list.IsSpawning());
  list.SetRows(rows, [&built] { ++built; });
  EXPECT_EQ(built, 2) << "the same rows again spawn again";
  EXPECT_FALSE(list.IsSpawning());
  // The view's object goes first, so list is destroyed after its view and has to cope with that.
  engine::Object::DestroyImmediate(listObject.get());
}

}  // namespace
}  // namespace riposte
