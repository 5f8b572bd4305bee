/*
 * Drives SeasonLeaderboardService without a server: the fixture gives it a send function that
 * records each request in sent_, and the tests play the server by calling the stored answer. They
 * follow rows from request to cache, the events raised on the way, the refresh timer, and the
 * places and rewards drawn from the previous season's rows. The current season comes from the
 * league in OnlineServices and the previous one from PlayerState, so the fixture resets both
 * around each test. Reward tiers and the refresh interval come from the season table in
 * GameContent.
 */
#include "online/seasons/season_leaderboard_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/session/request_result.h"
#include "protocol/command_table.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using Rows = SeasonLeaderboardService::Rows;

// Rows keep the order of the pairs and nothing is sorted or checked, so each test decides on ties
// and order itself.
std::shared_ptr<protocol::SeasonLeaderboardRows> MakeRows(std::int32_t season,
                                                          const std::vector<std::pair<std::int64_t, std::int32_t>>& items) {
  auto rows = std::make_shared<protocol::SeasonLeaderboardRows>();
  rows->set_season_id(season);
  for (const auto& [id, rating] : items) {
    auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
    row->set_id(id);
    row->set_rating(rating);
    rows->get_items().push_back(row);
  }
  return rows;
}

// A null payload with a nonzero code makes a failed answer; rows with the default code 0 make a
// successful one.
RequestResult SeasonLeaderboardServiceAnswer(std::shared_ptr<protocol::Message> payload,
                                             std::int32_t code = 0) {
  return RequestResult(std::string(protocol::Command::GetSeasonLeaderboard), std::move(payload), code, std::nullopt, 1,
                       {});
}

class SeasonLeaderboardServiceTest : public engine::testing::EngineTest {
 protected:
  // One recorded request. The season and type are copied out because the request is only lent by
  // reference, and calling answer delivers the result to the service at once, with no frame in
  // between.
  struct Sent {
    std::int32_t season;
    protocol::SeasonLeaderboardType type;
    std::function<void(const RequestResult&)> answer;
  };

  void SetUp() override {
    EngineTest::SetUp();
    protocol::CommandTypeRegistry::RegisterAll();
    OnlineServices::ResetForTests();
    OnlineServices::Current().makers.leagues = [] { return std::make_shared<LeagueService>(); };
    PlayerState::SetPrevSeasonId(0);
    service_ = std::make_unique<SeasonLeaderboardService>(
        nullptr, [this](const protocol::SeasonLeaderboardRequest& request, std::function<void(const RequestResult&)> answer) {
          sent_.push_back({request.get_season_id(), request.get_type(), std::move(answer)});
          // The size after the push serves as the request's number, so the first request gets 1
          // and the numbers do not repeat.
          return static_cast<std::int32_t>(sent_.size());
        });
  }
  void TearDown() override {
    service_.reset();
    PlayerState::SetPrevSeasonId(0);
    OnlineServices::ResetForTests();
    EngineTest::TearDown();
  }
  // The service reads the season to ask for from this league: after StartSeason(12) its requests
  // carry 12, and before any call there is no current season.
  static void StartSeason(std::int32_t season) {
    auto league = std::make_shared<protocol::League>();
    auto current = std::make_shared<protocol::Season>();
    current->set_season_id(season);
    league->set_current_season(current);
    OnlineServices::Current().Leagues()->SetCurrentLeague(league);
  }
  // Replaces the whole season table, so it also brings three reward tiers. A tier's key is the
  // last place it covers: place 1, then 2 to 3, then 4 to 10.
  static void SetRefreshInterval(int ms) {
    auto table = std::make_shared<SeasonTable>();
    table->refreshInterval = ms;
    for (std::uint32_t bound : {1u, 3u, 10u}) {
      PlaceReward reward;
      reward.key = bound;
      reward.image = "badge" + std::to_string(bound);
      table->tiers.push_back(reward);
    }
    GameContent::Service()->SetSeasonTable(table);
  }

  std::vector<Sent> sent_;
  std::unique_ptr<SeasonLeaderboardService> service_;
};

TEST_F(SeasonLeaderboardServiceTest, AbsentTypesAreAskedForEachTimeAndOthersNever) {
  int unavailable = 0;
  // An event with null rows adds 1 and one with rows adds 100, so a total of 1 proves a single
  // event that carried no rows.
  service_->CurrentPlayersUnavailable.Add(this, [&](Rows rows) { unavailable += rows ? 100 : 1; });
  EXPECT_EQ(service_->GetCurrentRows(1), nullptr);
  EXPECT_EQ(unavailable, 1) << "no current season: nothing to ask";
  EXPECT_TRUE(sent_.empty());

  StartSeason(12);
  EXPECT_EQ(service_->GetCurrentRows(1), nullptr);
  EXPECT_EQ(service_->GetCurrentRows(1), nullptr);
  EXPECT_EQ(service_->GetCurrentRows(3), nullptr);
  ASSERT_EQ(sent_.size(), 2u) << "nothing marks a request as pending; type 3 is none";
  EXPECT_EQ(sent_[0].season, 12);
  EXPECT_EQ(sent_[0].type, protocol::SeasonLeaderboardType::PlayersLeaderboard);

  // Previous season: 0 is none; a cleared type stays without rows and without a request.
  int prevUnavailable = 0;
  service_->PrevClansUnavailable.Add(this, [&](Rows) { ++prevUnavailable; });
  service_->RequestPrevAll();
  EXPECT_EQ(prevUnavailable, 1);
  PlayerState::SetPrevSeasonId(11);
  service_->RequestPrevAll();
  // RequestPrevAll sends one request for each type, so the count goes from 2 to 4, with the clans
  // last.
  ASSERT_EQ(sent_.size(), 4u);
  EXPECT_EQ(sent_[3].season, 11);
  EXPECT_EQ(sent_[3].type, protocol::SeasonLeaderboardType::ClansLeaderboard);
  service_->ClearPrevRows();
  EXPECT_EQ(service_->GetPrevRows(1), nullptr);
  EXPECT_EQ(sent_.size(), 4u);
  // The handlers hold references to locals of this test, while the service lives on until
  // TearDown, so they have to be removed before the locals go.
  service_->CurrentPlayersUnavailable.RemoveAll(this);
  service_->PrevClansUnavailable.RemoveAll(this);
}

TEST_F(SeasonLeaderboardServiceTest, AnswersFillTheCacheAndFailuresRetryAfterSevenSeconds) {
  SetRefreshInterval(20000);
  StartSeason(12);
  std::vector<Rows> loaded;
  service_->CurrentPlayersLoaded.Add(this, [&](Rows rows) { loaded.push_back(rows); });
  service_->RequestCurrentPlayers();
  ASSERT_EQ(sent_.size(), 1u);
  // A failure is also told through CurrentPlayersLoaded, with null rows, so a listener has to
  // check them. The read that follows finds nothing cached and sends the second request, which is
  // answered below.
  sent_[0].answer(SeasonLeaderboardServiceAnswer(nullptr, 10692));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], nullptr);
  EXPECT_EQ(service_->GetCurrentRows(1), nullptr) << "a failure leaves the type absent";
  ASSERT_EQ(sent_.size(), 2u);
  ASSERT_TRUE(service_->IsRefreshScheduled());

  const auto rows = MakeRows(12, {{1, 50}});
  sent_[1].answer(SeasonLeaderboardServiceAnswer(rows));
  ASSERT_EQ(loaded.size(), 2u);
  // The pointers are compared: the object from the answer itself is passed to listeners and
  // cached, not a copy.
  EXPECT_EQ(loaded[1].get(), rows.get());
  EXPECT_EQ(service_->GetCurrentRows(1).get(), rows.get());
  EXPECT_EQ(sent_.size(), 2u) << "cached rows ask nothing";

  // Without window 27 the timer only waits again, and clearing stops it.
  const auto before = sent_.size();
  // 22 frames of one second outlast the interval of 20000 ms, so the timer comes due within them;
  // finding it still scheduled afterwards shows that it set itself again.
  Frames(22, 1.0);
  EXPECT_EQ(sent_.size(), before);
  EXPECT_TRUE(service_->IsRefreshScheduled());
  service_->ClearCurrentRows();
  EXPECT_FALSE(service_->IsRefreshScheduled());
  EXPECT_EQ(service_->GetCurrentRows(1), nullptr);
  service_->CurrentPlayersLoaded.RemoveAll(this);
}

TEST_F(SeasonLeaderboardServiceTest, WaitsAreWholeSecondsOfTheInterval) {
  struct Case {
    std::int64_t ms;
    std::int64_t seconds;
  };
  // Part seconds are cut off, not rounded: 1500 ms give 1 and 999 ms give 0. A negative interval
  // also gives 0.
  for (const Case c : {Case{7000, 7}, Case{1500, 1}, Case{999, 0}, Case{0, 0}, Case{-5, 0}}) {
    EXPECT_EQ(SeasonLeaderboardService::RefreshWaitSeconds(c.ms), c.seconds) << c.ms;
  }
  EXPECT_EQ(service_->RefreshIntervalMs(), SeasonLeaderboardService::kDefaultRefreshMs) << "no league settings";
  SetRefreshInterval(1500);
  // The interval is looked up at the call, so the service built in SetUp follows a table set
  // later.
  EXPECT_EQ(service_->RefreshIntervalMs(), 1500);
}

TEST_F(SeasonLeaderboardServiceTest, PreviousPlacesAreCompetitionPlacesAndRewardsFollowTheBounds) {
  struct PlacesCase {
    std::vector<std::pair<std::int64_t, std::int32_t>> items;
    std::vector<int> places;
  };
  // A place is one more than the number of rows with a higher rating: in the first case the 80 has
  // three rows above it and takes 4. No rows give no places.
  const PlacesCase placeCases[] = {
      {{{1, 100}, {2, 90}, {3, 90}, {4, 80}}, {1, 2, 2, 4}},
      {{{1, 50}, {2, 50}, {3, 50}, {4, 40}}, {1, 1, 1, 4}},
      {{}, {}},
  };
  for (const auto& c : placeCases) {
    EXPECT_EQ(SeasonLeaderboardService::CompetitionPlaces(*MakeRows(1, c.items)), c.places);
  }

  EXPECT_EQ(service_->GetPrevPlace(1), 0) << "no rows held";
  SetRefreshInterval(10000);
  const std::vector<std::pair<std::int64_t, std::int32_t>> top = {{1, 0}};
  // Puts rows into the cache directly, with no request; 1 is the players type.
  service_->PutPrevRows(MakeRows(11, top), 1);
  EXPECT_EQ(service_->GetPrevPlace(1), 1);
  EXPECT_EQ(service_->GetPrevSeasonReward(1), nullptr) << "a rating of 0 earns nothing, even first";
  EXPECT_EQ(service_->GetRewardImage(std::int64_t{1}), SeasonLeaderboardService::kDefaultRewardImage);

  std::vector<std::pair<std::int64_t, std::int32_t>> items;
  // The ratings run from 199 down to 188 without ties, so each id is also its place.
  for (int i = 1; i <= 12; ++i) items.push_back({i, 200 - i});
  service_->PutPrevRows(MakeRows(11, items), 1);
  struct RewardCase {
    std::int64_t id;
    const char* image;  // null: none
  };
  // The first bound not below the place decides: 2 falls under 3 and 4 under 10. Place 11 lies
  // past the last bound, and id 99 has no row at all.
  for (const RewardCase c : {RewardCase{1, "badge1"}, RewardCase{2, "badge3"}, RewardCase{3, "badge3"},
                             RewardCase{4, "badge10"}, RewardCase{10, "badge10"}, RewardCase{11, nullptr},
                             RewardCase{99, nullptr}}) {
    SCOPED_TRACE(c.id);
    const PlaceReward* reward = service_->GetPrevSeasonReward(c.id);
    if (c.image == nullptr) {
      EXPECT_EQ(reward, nullptr);
    } else {
      ASSERT_NE(reward, nullptr);
      EXPECT_EQ(reward->image, c.image);
    }
  }
  // GetPrevPlace answers 0 when there is no place, so 0 must not fall into the first tier merely
  // for being below its bound of 1.
  EXPECT_EQ(SeasonLeaderboardService::FindRewardForPlace(0), nullptr);
  EXPECT_EQ(SeasonLeaderboardService::FindRewardForPlace(-3), nullptr);
  service_->ClearRows();
  EXPECT_EQ(service_->GetPrevPlace(1), 0);
}

}  // namespace
}  // namespace riposte
