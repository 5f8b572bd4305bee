#pragma once
// Tween tests: an engine world with the tween kit emptied around each test, and steps of the
// kit's update.
#include "platform/engine/time.h"
#include "platform/tween/dotween.h"
#include "tests/support/engine_fixture.h"

namespace engine::tween::testing {

class TweenTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DOTween::Clear();
  }
  void TearDown() override {
    DOTween::Clear();
    EngineTest::TearDown();
  }
  // One kit update of `dt` seconds outside the frame loop; scaled time stands still after
  // PauseTime(). Frame() runs the kit in its frame phase.
  void Step(float dt) { DOTween::Update(paused_ ? 0.0f : dt, dt); }
  void Steps(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  void PauseTime() { paused_ = true; }

 private:
  bool paused_ = false;
};

}  // namespace engine::tween::testing
