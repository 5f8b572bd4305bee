// The season leaderboards against the project's game server: the players rows of the running
// league, the clan rows of both seasons with their ties, the clans they name fetched through the
// short clan cache and placed by the clan leaderboard list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/clans/short_clan_cache.h"
#include "online/lists/clan_leaderboard_list.h"
#include "online/player_state.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_leaderboard_service.h"
#include "support/game_server_client_fixture.h"
#include "support/online_test_hosts.h"
#include "server/game_server.h"

namespace riposte {
namespace {

// Real services run here against a scripted game server. The makers are put in place before the
// server and client start, and the test then reaches the season service through OnlineServices.
class SeasonBoardServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    OnlineServices::Current().makers.leagues = [] { return std::make_shared<LeagueService>(); };
    OnlineServices::Current().makers.seasons = [] { return std::make_shared<SeasonLeaderboardService>(); };
    OnlineServices::Current().makers.shortClans = [] { return std::make_shared<Service15>(); };
    // Clan 99 gets a rating but is never created, so one row names a clan that cannot be found.
    // Clans 11 and 13 tie at 800, with 99 listed between them, and only the line marked previous
    // belongs to the earlier season.
    StartServerAndClient(6, {"player user-s Seasoned", "player user-t Other", "clan create 11 Wolves icon 0,1,2",
                             "clan create 12 Hermits", "clan create 13 Otters", "clan create 14 Ravens",
                             "league id 1303000045 season 13 ends 90000000", "league player user-s 640",
                             "league player user-t 900", "league previous 1302000045 season 12",
                             "season clan 12 900", "season clan 11 800", "season clan 99 850",
                             "season clan 13 800", "season clan 14 700", "season clan 11 300 previous"});
  }
};

TEST_F(SeasonBoardServerTest, ClanRowsWithTiesComeBackPlacedOverTheClansTheCacheFinds) {
  ASSERT_TRUE(LogIn("user-s"));
  const auto seasons = OnlineServices::Current().Seasons();
  ASSERT_TRUE(seasons);
  // A read with nothing cached returns null and sends the request itself, so these two lines start
  // both loads.
  EXPECT_EQ(seasons->GetCurrentRows(SeasonLeaderboardService::kPlayers), nullptr) << "asked for";
  EXPECT_EQ(seasons->GetCurrentRows(SeasonLeaderboardService::kClans), nullptr);
  // The && reads the clans only once the players are there; that is enough, because the request
  // for the clans already went out with the first read.
  ASSERT_TRUE(Pump([&] {
    return seasons->GetCurrentRows(SeasonLeaderboardService::kPlayers) &&
           seasons->GetCurrentRows(SeasonLeaderboardService::kClans);
  }));
  const auto players = seasons->GetCurrentRows(SeasonLeaderboardService::kPlayers);
  ASSERT_EQ(players->get_items().size(), 2u);
  // The 900 belongs to user-t, whom the script names after user-s with 640: player rows arrive by
  // rating, while the clan rows below keep script order.
  EXPECT_EQ(players->get_items()[0]->get_rating(), 900);
  const auto clans = seasons->GetCurrentRows(SeasonLeaderboardService::kClans);
  EXPECT_EQ(clans->get_season_id(), 13);
  std::vector<std::int64_t> ids;
  for (const auto& row : clans->get_items()) ids.push_back(row->get_id());
  EXPECT_EQ(ids, (std::vector<std::int64_t>{12, 11, 99, 13, 14})) << "script order";

  // The view draws nothing and never reports that it is closing; the test reads list.entries
  // directly.
  struct Rows : ClanLeaderboardList::View {
    bool IsClosing() const override { return false; }
    void PrepareRows(std::int32_t) override {}
    void SpawnRow(std::int32_t, const ClanLeaderboardList::Entry&) override {}
    void RestoreScroll(float) override {}
  };
  ClanLeaderboardList list(std::make_shared<Rows>());
  int done = 0;
  list.SetRows(clans, [&done] { ++done; });
  ASSERT_TRUE(Pump([&] { return done > 0; }));
  std::vector<int> places;
  std::vector<std::string> names;
  for (const auto& entry : list.entries) {
    places.push_back(entry.place);
    names.push_back(entry.clan ? entry.clan->get_name().value_or("") : "");
  }
  // The ratings left are 900, 800, 800 and 700. Wolves and Otters share place 2 although row 99
  // stood between them, and Ravens take 4 because three clans are ahead.
  EXPECT_EQ(places, (std::vector<int>{1, 2, 2, 4})) << "clan 99 is unknown to the server and takes no place";
  EXPECT_EQ(names, (std::vector<std::string>{"Hermits", "Wolves", "Otters", "Ravens"}));

  // The previous season is taken from PlayerState, so its id has to be set before the request; 12
  // matches the previous league in the script. The request is explicit because reading previous
  // rows, unlike current ones, does not ask for them.
  PlayerState::SetPrevSeasonId(12);
  seasons->RequestPrevClans();
  ASSERT_TRUE(Pump([&] { return seasons->GetPrevRows(SeasonLeaderboardService::kClans) != nullptr; }));
  const auto previous = seasons->GetPrevRows(SeasonLeaderboardService::kClans);
  ASSERT_EQ(previous->get_items().size(), 1u);
  EXPECT_EQ(previous->get_items()[0]->get_rating(), 300);
}

}  // namespace
}  // namespace riposte
