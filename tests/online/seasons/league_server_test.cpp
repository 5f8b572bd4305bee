// The league service against the project's game server: the login brings the league and the
// previous season, a League push moves the player's rating, the previous league is answered by
// id, and a season finish stores its league before its notice shows; a previous league set after
// the login reaches the player too.
#include <gtest/gtest.h>

#include <memory>

#include "online/online_services.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_leaderboard_service.h"
#include "protocol/command_table.h"
#include "rules/notice_queue.h"
#include "support/game_server_client_fixture.h"
#include "support/online_test_hosts.h"
#include "server/game_server.h"

namespace riposte {
namespace {

namespace p = protocol;

class LeagueServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    OnlineServices::Current().makers.leagues = [] { return std::make_shared<LeagueService>(); };
    OnlineServices::Current().makers.seasons = [] { return std::make_shared<SeasonLeaderboardService>(); };
    StartServerAndClient(5, {"player user-l Leaguer dan 20", "player user-m Other",
                             "league id 1203000045 season 12 ends 90000000", "league player user-l 640 prev 7",
                             "league player user-m 900", "league previous 1202000045 season 11"});
  }
  void TearDown() override {
    NoticeQueue::Instance().Clear();
    GameServerClientTest::TearDown();
  }
};

TEST_F(LeagueServerTest, TheLoginAndThePushesKeepTheLeagueAndTheRating) {
  ASSERT_TRUE(LogIn("user-l"));
  const auto leagues = OnlineServices::Current().Leagues();
  ASSERT_TRUE(leagues && leagues->CurrentLeague());
  EXPECT_EQ(leagues->CurrentLeague()->get_league_id(), 1203000045);
  const auto own = leagues->GetOwnCurrentPlayer();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->get_place(), 2);
  EXPECT_EQ(own->get_prev_day_place(), 7);
  EXPECT_EQ(PlayerState::LeagueRating(), 640);
  EXPECT_EQ(PlayerState::GetPrevSeasonId(), 11);
  EXPECT_EQ(PlayerState::GetPrevLeagueId(), 1202000045);
  EXPECT_GT(leagues->SeasonFinishTimeMs(), 0);

  ASSERT_FALSE(server_->Execute("league player user-l 950"));
  ASSERT_FALSE(server_->Execute("league push"));
  ASSERT_TRUE(Pump([&] { return PlayerState::LeagueRating() == 950; }));
  EXPECT_EQ(leagues->GetOwnCurrentPlayer()->get_place(), 1);

  std::shared_ptr<p::League> answered;
  p::Int64 id;
  id.set_value(PlayerState::GetPrevLeagueId());
  ASSERT_GT(OnlineClient::SendWithTimeout(p::Command::GetLeague, id,
                                          [&](const RequestResult& r) {
                                            if (auto response = r.GetPayload<p::GetLeagueResponse>()) {
                                              answered = response->get_league();
                                            }
                                          }),
            0);
  ASSERT_TRUE(Pump([&] { return answered != nullptr; }));
  EXPECT_EQ(answered->get_league_id(), 1202000045);
  EXPECT_EQ(answered->get_players().size(), 2u);

  ASSERT_FALSE(server_->Execute("season finish dan 21 changed"));
  ASSERT_TRUE(Pump([&] { return leagues->FinishedLeague() != nullptr; }));
  EXPECT_EQ(leagues->PrevLeague(), leagues->FinishedLeague());
  EXPECT_EQ(PlayerState::GetPrevLeagueId(), 1203000045);
}

// A script run after the login (as the runner's is) still reaches the player: the previous
// league arrives with the record, and a later record of the player keeps it.
TEST_F(LeagueServerTest, APreviousLeagueSetAfterTheLoginReachesThePlayerAndStays) {
  ASSERT_TRUE(LogIn("user-l"));
  ASSERT_EQ(PlayerState::GetPrevLeagueId(), 1202000045);
  ASSERT_FALSE(server_->Execute("league previous 1201000045 season 10"));
  ASSERT_TRUE(Pump([] { return PlayerState::GetPrevLeagueId() == 1201000045; }));
  ASSERT_FALSE(server_->Execute("update user-l dan 22"));
  ASSERT_TRUE(Pump([] { return PlayerState::GetDan() == 22; }));
  EXPECT_EQ(PlayerState::GetPrevLeagueId(), 1201000045);
}

}  // namespace
}  // namespace riposte
