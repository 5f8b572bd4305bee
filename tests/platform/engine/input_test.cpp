/*
 * Checks how simulated device state turns into per-frame input. Tests write keys, axes, touches
 * and mouse positions through InputDriver, call the fixture's Frame(), and then read Input,
 * because driver changes become visible when Input::BeginFrame runs. Clock and input state are
 * static to the engine, so the fixture installs a fresh manual clock before a test and resets
 * input after it. Smoothed axis values depend on the seconds handed to Frame().
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/time.h"

namespace {

using engine::Input;
using engine::InputDriver;
using engine::KeyCode;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = engine::Time::ResetForTests();
    Frame();  // past the first frame, whose delta is fixed
  }
  void TearDown() override { Input::ResetForTests(); }

  // The order matters: the clock moves first so that Time::BeginFrame can measure the step, and
  // Input::BeginFrame comes last because axis smoothing uses that delta.
  void Frame(double seconds = 0.02) {
    clock->Advance(seconds);
    engine::Time::BeginFrame();
    Input::BeginFrame();
  }

  std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(InputTest, KeyCodesAreTheEngineNumbers) {
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
  EXPECT_EQ(static_cast<int>(KeyCode::Equals), 61);
  EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
  EXPECT_EQ(static_cast<int>(KeyCode::F1), 282);
  EXPECT_EQ(static_cast<int>(KeyCode::Mouse0), 323);
  EXPECT_EQ(static_cast<int>(KeyCode::Joystick1Button0), 350);
  // Controllers count from 1 and buttons from 0, with 20 codes per controller: 350 + 3 * 20 + 9 =
  // 419 here, and 350 + 7 * 20 + 19 = 509 for the last one below.
  EXPECT_EQ(engine::JoystickKeyCode(4, 9), KeyCode::Joystick4Button9);
  EXPECT_EQ(static_cast<int>(KeyCode::Joystick8Button19), 509);
  EXPECT_EQ(engine::ToString(KeyCode::Joystick2Button3), "Joystick2Button3");
  EXPECT_EQ(engine::KeyCodeFromName("Left Shift"), KeyCode::LeftShift);
  EXPECT_EQ(engine::KeyCodeFromName("joystick 1 button 2"), KeyCode::Joystick1Button2);
  // A failed name lookup gives nullopt here, whereas Input::GetKey with an unknown name throws.
  EXPECT_EQ(engine::KeyCodeFromName("nope"), std::nullopt);
}

TEST_F(InputTest, DownAndUpEdgesAcrossFrames) {
  InputDriver::SetKey(KeyCode::Space, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // not before the frame begins
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(32));
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();
  EXPECT_TRUE(Input::GetKey("space"));
  // The down edge lasts one frame, while GetKey stays true for as long as the key is held.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  InputDriver::SetKey(KeyCode::Space, false);
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

  // Pressed and released between two frames: down and up in the same frame.
  InputDriver::TapKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  InputDriver::SetMouseButton(1, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Numbers that match no button or key read as not pressed; only an unknown name is an error.
  EXPECT_FALSE(Input::GetMouseButton(99));
  EXPECT_FALSE(Input::GetKey(100000));
  EXPECT_THROW(Input::GetKey("no such key"), std::invalid_argument);
}

TEST_F(InputTest, AnyJoystickCodesFollowEveryController) {
  // JoystickButton3 is the OR of button 3 over the controllers, and its edges are those of the OR:
  // down at the first press, up at the last release.
  InputDriver::SetKey(KeyCode::Joystick2Button3, true);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton3));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton3));
  InputDriver::SetKey(KeyCode::Joystick1Button3, true);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::JoystickButton3));  // already held by controller 2
  InputDriver::SetKey(KeyCode::Joystick2Button3, false);
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::JoystickButton3));  // still held by controller 1
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Joystick2Button3));
}

TEST_F(InputTest, AxesAndButtons) {
  EXPECT_THROW(Input::GetAxis("Joy1 Axis 9"), std::invalid_argument);
  EXPECT_THROW(Input::GetAxisRaw(""), std::invalid_argument);
  EXPECT_THROW(Input::GetButtonDown("Nope"), std::invalid_argument);
  try {
    Input::GetAxisRaw("X");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Input Axis X is not setup.");
  }

  // Keys: raw at once, smoothed at the sensitivity (3 per second).
  InputDriver::SetKey(KeyCode::RightArrow, true);
  Frame(0.1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-6f);
  // 0.3 + 3 * 0.3 would be 1.2; the value stops at exactly 1.
  Frame(0.3);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  InputDriver::SetKey(KeyCode::RightArrow, false);
  InputDriver::SetKey(KeyCode::LeftArrow, true);
  Frame(0.1);  // snap: through 0 at once, then toward -1
  // Without the snap the value would fall from 1 to 0.7; restarting at 0 gives 0 - 3 * 0.1 = -0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-6f);

  // A device value (a stick) with its own axis and dead zone.
  engine::InputAxis stick;
  // Values inside the dead zone read as 0, as 0.1 does below, and -0.7 passes unscaled. The axis
  // must be defined first, since reading an undefined one throws.
  stick.dead = 0.2f;
  engine::InputSettings::DefineAxis("Joy1 Axis 2", stick);
  InputDriver::SetAxis("Joy1 Axis 2", -0.7f);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Joy1 Axis 2"), -0.7f);
  InputDriver::SetAxis("Joy1 Axis 2", 0.1f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Joy1 Axis 2"), 0.0f);

  InputDriver::TapKey(KeyCode::Return);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  EXPECT_FALSE(Input::GetButton("Submit"));
}

TEST_F(InputTest, TouchesAndMouseArePerFrame) {
  InputDriver::AddTouch(engine::Touch(3, {10.0f, 20.0f}, engine::TouchPhase::Began));
  InputDriver::AddTouch(engine::Touch(4, {30.0f, 40.0f}, engine::TouchPhase::Stationary));
  InputDriver::SetMousePosition(5.0f, 6.0f);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId(), 3);
  EXPECT_EQ(Input::GetTouch(1).position().y, 40.0f);
  EXPECT_EQ(Input::GetTouch(1).phase(), engine::TouchPhase::Stationary);
  EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
  EXPECT_EQ(Input::mousePosition().x, 5.0f);
  EXPECT_FALSE(Input::GetMouseButton(0));  // touches do not press the mouse
  InputDriver::SetMousePosition(15.0f, 6.0f);
  // The touches were not added again, so the count drops to 0, while the mouse position persists
  // and yields a movement.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-6f);  // 10 pixels times 0.1
}

}  // namespace
