/*
 * Checks two static helpers of LeagueWindow with plain numbers: whether a previous league is still
 * recent enough beside the current one, and how the seconds left become text.
 */
#include "online/seasons/league_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class LeagueWindowTest : public engine::testing::EngineTest {};

TEST_F(LeagueWindowTest, APreviousLeagueCountsWhileItIsRecentEnough) {
  struct Case {
    std::int64_t current, prev;
    int maxAge;
    bool available;
  };
  // Ids 1000000000 apart pass at age 1; ids 2000000000 apart fail at 1 and pass at 2. A previous
  // id of 0 fails even at age 5, while a current id of 0 passes.
  const std::vector<Case> cases = {
      {3001000001, 2001000001, 1, true},
      {3001000001, 1001000001, 1, false},
      {3001000001, 1001000001, 2, true},
      {3001000001, 0, 5, false},
      {0, 2001000001, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeagueWindow::IsPrevLeagueAvailable(c.current, c.prev, c.maxAge), c.available)
        << c.current << " " << c.prev << " " << c.maxAge;
  }
}

TEST_F(LeagueWindowTest, TheCountdownShowsTwoPartsOfTheTimeLeft) {
  // 90000 seconds are 86400 + 3600; 4000 are 3600 + 400, so 6 full minutes with the last 40
  // seconds dropped.
  const std::string days = LeagueWindow::CountdownText(90000);
  const std::string hours = LeagueWindow::CountdownText(4000);
  const std::string minutes = LeagueWindow::CountdownText(59);
  // Without a language the aliases are empty: the parts stand bare.
  EXPECT_EQ(days, "1 1") << "a day and an hour, two parts at most";
  EXPECT_EQ(hours, "1 6") << "an hour and six minutes";
  EXPECT_NE(minutes.find("59"), std::string::npos) << minutes;
  EXPECT_EQ(minutes.find(' '), std::string::npos) << "minutes and seconds: " << minutes;
  EXPECT_TRUE(LeagueWindow::CountdownText(0).empty());
}

}  // namespace
}  // namespace riposte
