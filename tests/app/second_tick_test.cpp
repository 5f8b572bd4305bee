#include "app/second_tick.h"

#include <gtest/gtest.h>

#include "core/startup/startup_state.h"
#include "foundation/event_hub.h"
#include "support/engine_fixture.h"

namespace riposte::app {
namespace {

class SecondTickTest : public engine::testing::EngineTest {
 protected:
  void ListenForTicks() {
    EventHub::Instance()->AddListener(EventHub::kTickKey,
                                      EventBehaviour::Listener(this, [this](HubEvent&) { ++heard_; }));
  }
  int heard_ = 0;
};

// Headless nobody answers the hub's time request: without the runner's tick the save
// scheduler would never hear a second go by.
TEST_F(SecondTickTest, AHubWithoutAClockHearsASecondTickFromTheEngineTime) {
  SecondTick tick;
  ListenForTicks();
  Frames(120);  // the start-up is not through: nothing
  EXPECT_EQ(heard_, 0);
  StartupState::SetScriptsDone(true);
  // More than a second has gone by already: one tick at once, then one a second (2.17 s).
  Frames(130);
  EXPECT_EQ(heard_, 3);
  EXPECT_EQ(tick.ticks(), 3);
}

TEST_F(SecondTickTest, AHubWithAClockTicksByItselfAndIsNotTickedTwice) {
  StartupState::SetScriptsDone(true);
  SecondTick tick;
  ListenForTicks();
  EventHub::Instance()->OnSyncFailed();  // the device clock from now on
  Frames(130);
  EXPECT_EQ(tick.ticks(), 0);
  EXPECT_EQ(heard_, 2);
}

}  // namespace
}  // namespace riposte::app
