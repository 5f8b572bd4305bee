#include "screens/internal/delayed_screen_switch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/screens/screen_manager.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Counts handler registrations, and starts with pending set so that a ClearPending call leaves a
// visible trace.
class CountingWindow : public DelayedSwitchWindow {
 public:
  void RegisterHandlers(HandlerRegistry::CommandTable&, HandlerRegistry::CommandTable&) override { ++registered; }
  void ClearPending() override { pending = false; }
  int registered = 0;
  bool pending = true;
};

class Host : public engine::MonoBehaviour {};

class DelayedScreenSwitchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScreenManager::ResetInstance();
    GameData::SetStageGate(0);
    ScreenManager::Instance().ShowRequested.Add(this, [this](const ScreenState& state) { shown_.push_back(state.current); });
  }
  void TearDown() override {
    // The listener captures the fixture, so it is removed before the fixture goes away.
    ScreenManager::Instance().ShowRequested.RemoveAll(this);
    ScreenManager::ResetInstance();
    GameData::SetStageGate(0);
    HandlerRegistry::ResetForTests();
    EngineTest::TearDown();
  }
  std::vector<int> shown_;
};

TEST_F(DelayedScreenSwitchTest, AfterItsWaitTheSwitchGatesTheStagesAndShowsScreenEight) {
  engine::LogCapture log;
  CountingWindow window;
  auto step = std::make_shared<DelayedScreenSwitch>(DelayedScreenSwitch::kWindowDelay, &window);
  auto host = engine::GameObject::Create("Host")->AddComponent<Host>();
  engine::Routine routine = DelayedScreenSwitch::Run(step);
  host->StartCoroutine(routine);
  // Starting the coroutine runs it up to its wait: the handlers are registered, but the stage gate
  // is still untouched.
  EXPECT_EQ(window.registered, 1);
  EXPECT_EQ(step->State(), 1);
  EXPECT_EQ(GameData::GetStageGate(), 0);
  Frames(12);
  EXPECT_TRUE(routine.ended());
  EXPECT_EQ(step->State(), -1);
  EXPECT_EQ(GameData::GetStageGate(), 2);
  EXPECT_FALSE(window.pending);
  EXPECT_EQ(shown_, (std::vector<int>{8}));
  EXPECT_FALSE(step->MoveNext());
}

// Disposing ends the step for good: another MoveNext does nothing, and Reset is refused with an
// error, leaving the state at -1.
TEST_F(DelayedScreenSwitchTest, StoppedDuringTheWaitItSwitchesNothing) {
  engine::LogCapture log;
  CountingWindow window;
  auto step = std::make_shared<DelayedScreenSwitch>(DelayedScreenSwitch::kWindowDelay, &window);
  ASSERT_TRUE(step->MoveNext());
  step->Dispose();
  EXPECT_FALSE(step->MoveNext());
  EXPECT_EQ(GameData::GetStageGate(), 0);
  EXPECT_TRUE(window.pending);
  EXPECT_TRUE(shown_.empty());
  step->Reset();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot start over"));
  EXPECT_EQ(step->State(), -1);
}

}  // namespace
}  // namespace riposte
