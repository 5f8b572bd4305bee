// The stick rotator turns its object by the active controller's stick, 500 degrees a second at
// full tilt, and stays still without a controller.
#include "core/internal/input/stick_rotator.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/input/gamepad_input.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;
using T = kit::InputControlType;

class StickRotatorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit::InputManager::ResetForTests();
    GamepadInput::Instance();
    Frame();
  }
  void TearDown() override {
    GamepadInput::ResetForTests();
    kit::InputManager::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(StickRotatorTest, TheStickTurnsTheObjectAboutTheWorldsDownAndRightAxes) {
  auto rotator = engine::GameObject::Create("Turned")->AddComponent<StickRotator>();
  Frames(3);
  EXPECT_EQ(rotator->transform()->eulerAngles(), engine::Vector3(0.0f, 0.0f, 0.0f));

  auto pad = std::make_shared<kit::InputDevice>("Pad");
  kit::InputManager::AttachDevice(pad);
  pad->SetValue(T::LeftStickX, 0.6f);
  Frame();
  // A sixtieth of a second at 0.6: 5 degrees about the downward axis, so y goes to 355.
  EXPECT_NEAR(rotator->transform()->eulerAngles().y, 355.0f, 0.05f);
  EXPECT_NEAR(rotator->transform()->eulerAngles().x, 0.0f, 0.05f);

  pad->SetValue(T::LeftStickX, 0.0f);
  pad->SetValue(T::LeftStickY, 0.3f);
  Frame();
  const engine::Vector3 forward = rotator->transform()->rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
  // 2.5 degrees about the world's right axis tips the forward direction down.
  EXPECT_LT(forward.y, -0.04f);
  EXPECT_GT(forward.y, -0.05f);
}

}  // namespace
}  // namespace riposte
