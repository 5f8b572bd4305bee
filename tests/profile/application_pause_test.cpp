// The resume handler: reloads at the refresh interval and not a second earlier, counts a
// future reception time, never leaves the busy overlay up, and keeps one subscription.
#include <gtest/gtest.h>

#include <optional>

#include "profile/game_data.h"
#include "profile/profile_hosts.h"
#include "profile/profile_service.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class ApplicationPauseTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    GameData::PauseHooks hooks;
    hooks.fightHudAlive = [this] { return hud; };
    hooks.showBusy = [this] { ++shown; };
    hooks.hideBusy = [this] { ++hidden; };
    hooks.receptionTime = [this] { return received; };
    hooks.localNow = [this] { return now; };
    hooks.refreshInterval = [] { return std::int64_t{600}; };
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.pause = hooks; });
  }
  void TearDown() override {
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.pause = {}; });
    GameData::PauseFlag() = false;
    engine::testing::EngineTest::TearDown();
  }
  bool hud = false;
  int shown = 0, hidden = 0;
  std::optional<std::int64_t> received = 1000;
  std::int64_t now = 1000;
};

TEST_F(ApplicationPauseTest, ReloadsOnlyWhenTheServiceDataIsOld) {
  struct Case {
    const char* what;
    std::int64_t now;
    std::optional<std::int64_t> received;
    bool paused, hud, flag;
    int requests;
  };
  const Case cases[] = {
      {"one second early", 1599, 1000, false, false, false, 0},
      {"paused", 1600, 1000, true, false, false, 0},
      {"in a fight", 1600, 1000, false, true, false, 0},
      {"pause flag", 1600, 1000, false, false, true, 0},
      {"never received", 1600, std::nullopt, false, false, false, 0},
      {"in the future", 400, 1000, false, false, false, 1},
      {"at the interval", 1600, 1000, false, false, false, 1},
  };
  for (const Case& c : cases) {
    ProfileService::ResetForTests();
    shown = hidden = 0;
    now = c.now;
    received = c.received;
    hud = c.hud;
    GameData::PauseFlag() = c.flag;
    GameData::OnApplicationPause(c.paused);
    EXPECT_EQ(ProfileService::Instance().RequestsSent, c.requests) << c.what;
    EXPECT_EQ(shown, c.requests) << c.what;
    // The request ends at once here: the overlay goes again with the loaded event.
    EXPECT_EQ(hidden, c.requests) << c.what;
  }
}

TEST_F(ApplicationPauseTest, AStartedServiceHidesTheOverlayAgainAndKeepsNoHandler) {
  now = 5000;
  GameData::OnApplicationPause(false);
  ASSERT_EQ(ProfileService::Instance().RequestsSent, 1);
  const std::size_t handlers = ProfileService::Instance().LoadedCount();
  // Later resumes find the service started: no request, the overlay comes and goes.
  GameData::OnApplicationPause(false);
  GameData::OnApplicationPause(false);
  EXPECT_EQ(ProfileService::Instance().RequestsSent, 1);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(hidden, 3);
  EXPECT_EQ(ProfileService::Instance().LoadedCount(), handlers);
}

}  // namespace
}  // namespace riposte
