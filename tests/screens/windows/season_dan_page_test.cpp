// Window 28's new-dan page as the window system opens it, at the moment its number pops in
// (1.35 s after the page shows): the burst gone, the aura and the grown badge behind the dan.
#include <gtest/gtest.h>

#include <memory>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/seasons/season_result_pages.h"
#include "online/seasons/season_windows.h"
#include "platform/engine/application.h"
#include "screens/windows/season_windows_prefab.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// Builds the little the dan page needs: a season service whose requests go nowhere, the season
// prefabs and a table of two leagues. The services and the table are global, so TearDown has to
// clear both.
class SeasonDanPageTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    OnlineServices::ResetForTests();
    // The sender drops its callback, so no leaderboard reply can arrive and change the pages while
    // the frames are being counted.
    OnlineServices::Current().makers.seasons = [] {
      return std::make_shared<SeasonLeaderboardService>(
          nullptr, [](const protocol::SeasonLeaderboardRequest&, std::function<void(const RequestResult&)>) { return 1; });
    };
    SeasonWindowsPrefab::Register();
    auto table = std::make_shared<SeasonTable>();
    // Dan 1 gets the bound 100 and dan 4 the bound 400; 4 is the dan the test's player holds, so
    // the table has a league for it.
    for (std::int32_t number : {1, 4}) {
      LeagueDef dan;
      dan.number = number;
      dan.promotionBound = 100 * number;
      table->leagues.push_back(dan);
    }
    GameContent::Service()->SetSeasonTable(table);
  }
  void TearDown() override {
    GameContent::Service()->SetSeasonTable(nullptr);
    OnlineServices::ResetForTests();
    WindowHostTest::TearDown();
  }
};

TEST_F(SeasonDanPageTest, TheNumberPopsInAt1_35SecondsAsItsGolden) {
  engine::Application::set_isPlaying(true);
  auto event = std::make_shared<protocol::SeasonFinishEvent>();
  auto player = std::make_shared<protocol::Player>();
  auto publicPlayer = std::make_shared<protocol::PublicPlayer>();
  auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
  // The page's number starts here: the dan sits in the short player, inside the public player,
  // inside the event's player.
  shortPlayer->set_dan(4);
  publicPlayer->set_short_player(shortPlayer);
  player->set_public_player(publicPlayer);
  event->set_player(player);
  auto reward = std::make_shared<protocol::SeasonReward>();
  // Marks the finish as one with a new dan, the case this page is for.
  reward->set_dan_changed(true);
  event->set_reward(reward);
  auto window = engine::RefCast<SeasonFinishWindow>(
      WindowHelpers::ShowSeasonFinish(std::shared_ptr<const protocol::SeasonFinishEvent>(event)));
  ASSERT_TRUE(window);
  Frames(2);
  // The standings page waits for window 26, which this test does not open.
  for (int i = 0; i < 3 && window->ShownPage() && window->Step() != 4; ++i) window->ShownPage()->OnFirstButton();
  // The loop above presses the first button at most three times, so a page that never moves on
  // fails here instead of hanging. The page is read only after this check.
  ASSERT_EQ(window->Step(), 4);
  SeasonDanPage& page = *window->danPage;
  // At sixty frames a second 1.35 s is 81 frames, so the 82nd is the first one past it.
  Frames(82);  // the first frame past 1.35 s
  // These state checks come before the picture, so a number that pops in late is reported as such
  // and not just as differing pixels.
  ASSERT_TRUE(page.danLabel->gameObject()->activeSelf()) << "the number is in at 1.35 s";
  EXPECT_EQ(page.danLabel->GetText(), "4");
  EXPECT_FALSE(page.burst->activeSelf());
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/season_dan_page.png");
}

}  // namespace
}  // namespace riposte
