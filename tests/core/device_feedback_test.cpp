/*
 * Checks how DeviceFeedback starts a routine for a packed pair of numbers. Start splits the pair,
 * looks up the second number in the shared Values table and, if it is there, runs the routine that
 * the play callback returns for it. The result tells whether a routine was started.
 */
#include "core/internal/input/device_feedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class FeedbackRunner : public engine::MonoBehaviour {};

class DeviceFeedbackTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Values is static, so entries left in it would make devices known to later tests.
    DeviceFeedback::ResetForTests();
    EngineTest::TearDown();
  }
};

struct Played {
  int32_t first;
  int32_t device;
  float value;
};

// A free coroutine keeps its parameters in its own frame, so they outlive the callback that made
// it. The list is only pointed to and must live until the routine has run.
engine::Routine Record(std::vector<Played>* played, int32_t first, int32_t device, float value) {
  played->push_back({first, device, value});
  co_return;
}

TEST_F(DeviceFeedbackTest, OnlyADeviceWithAHeldValueGetsItsRoutine) {
  auto runner = engine::GameObject::Create("Runner")->AddComponent<FeedbackRunner>();
  std::vector<Played> played;
  const DeviceFeedback::Play play = [&played](int32_t first, int32_t device, float value) {
    return Record(&played, first, device, value);
  };
  DeviceFeedback::Values()[-3] = 0.5f;
  DeviceFeedback::Values()[7] = 2.0f;
  // Negative numbers are tried in both halves, since a sign carried from one half into the other
  // would change the pair.
  EXPECT_TRUE(DeviceFeedback::Start(runner.get(), DeviceFeedback::Pack(-1, 7), play));
  EXPECT_TRUE(DeviceFeedback::Start(runner.get(), DeviceFeedback::Pack(40, -3), play));
  EXPECT_FALSE(DeviceFeedback::Start(runner.get(), DeviceFeedback::Pack(40, 8), play)) << "no value held";
  EXPECT_FALSE(DeviceFeedback::Start(nullptr, DeviceFeedback::Pack(1, 7), play));
  Frame();
  ASSERT_EQ(played.size(), 2u) << "the unknown device started nothing";
  EXPECT_EQ(played[0].first, -1);
  EXPECT_EQ(played[0].device, 7);
  EXPECT_FLOAT_EQ(played[0].value, 2.0f);
  EXPECT_EQ(played[1].first, 40);
  EXPECT_EQ(played[1].device, -3);
  EXPECT_FLOAT_EQ(played[1].value, 0.5f);
}

}  // namespace
}  // namespace riposte
