/*
 * Runs a FightScreen against a host that counts its calls, to pin down which calls the screen
 * makes and when. Adding the component asks the host to begin the selected fight at once; each
 * frame then brings one update while the screen shows, and Hide ends the fight. When the host
 * reports no fight, neither updates nor an exit follow.
 */
#include "ui/internal/windows/fight_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class CountingHost : public FightScreenHost {
 public:
  bool hasFight = true;
  int begun = 0, updates = 0, exits = 0;
  bool BeginSelectedFight() override {
    ++begun;
    return hasFight;
  }
  void UpdateFight() override { ++updates; }
  void ExitFight() override { ++exits; }
};

class FightScreenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<CountingHost>();
  }
  std::shared_ptr<CountingHost> host;
};

// The screen opens when its scene wakes it, as screens do.
TEST_F(FightScreenTest, TheShownScreenStepsItsFightOncePerFrameUntilHidden) {
  auto screen = engine::GameObject::Create("FightScreen")->AddComponent<FightScreen>(host);
  EXPECT_EQ(screen->ScreenId(), 2);
  EXPECT_EQ(host->begun, 1);
  Frames(4);
  ASSERT_TRUE(screen->isShowing());
  // Read once the screen is showing, so updates from the opening frames do not count. The same
  // baseline serves after Hide, where the difference must stay 3.
  const int before = host->updates;
  Frames(3);
  EXPECT_EQ(host->updates - before, 3);
  screen->Hide();
  EXPECT_EQ(host->exits, 1);
  EXPECT_TRUE(screen->isReady());
  Frames(2);
  EXPECT_EQ(host->updates - before, 3);
}

TEST_F(FightScreenTest, WithoutASelectedFightTheScreenLogsAndIdles) {
  host->hasFight = false;
  auto screen = engine::GameObject::Create("FightScreen")->AddComponent<FightScreen>(host);
  Frames(4);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "no selected fight"));
  EXPECT_EQ(host->updates, 0);
  screen->Hide();
  EXPECT_EQ(host->exits, 0);
}

}  // namespace
}  // namespace riposte
