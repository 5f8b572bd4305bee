/*
 * Checks how a controller's button, stick and trigger numbers turn into the engine's key codes and
 * named axes. A test drives raw keys or axes through InputDriver, runs a Frame so that the engine
 * takes them in, then reads them back through JoystickInput. Axes have to be defined before they
 * are read, so the tests that expect axis values call DefineAxes first, and the missing-axis test
 * does without it.
 */
#include "device/internal/joystick_input.h"

#include <gtest/gtest.h>

#include "device/debug_log.h"
#include "device/joystick_axis_names.h"
#include "platform/engine/input.h"
#include "platform/engine/text_format.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::Input;
using engine::InputDriver;

class JoystickInputTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DebugLog::ResetForTests();
  }
  void TearDown() override {
    DebugLog::ResetForTests();
    EngineTest::TearDown();
  }
  // The axes the runner defines, for controller numbers 0 to 4.
  static void DefineAxes() {
    // Each format takes the controller number, which gives names such as "Joystick 2 Left Y" for c
    // = 2.
    for (int c = 0; c < joystick_axis_names::kControllers; ++c)
      for (const char* format : joystick_axis_names::kAll)
        engine::InputSettings::DefineAxis(engine::Format(format, c), engine::InputAxis{});
  }
};

TEST_F(JoystickInputTest, KeyCodes) {
  // A valid code is 330 plus 20 per controller plus the key's own number, which can differ from
  // the button argument: button 2 on controller 1 gives 330 + 20 + 3 = 353, button 9 on controller
  // 4 gives 330 + 80 + 7 = 417. A button or controller out of range gives 0.
  const struct {
    int button, controller, code;
  } cases[] = {{2, 1, 353}, {0, 0, 330}, {9, 4, 417}, {10, 1, 0}, {0, 5, 0}, {-1, 1, 0},
               {4, 2, 375}};
  for (const auto& c : cases)
    EXPECT_EQ(JoystickInput::GetKeyCode(c.button, c.controller), c.code)
        << c.button << "," << c.controller;
}

TEST_F(JoystickInputTest, ButtonsFollowTheirKeys) {
  InputDriver::SetKey(JoystickInput::GetKeyCode(2, 1), true);  // joystick 1's button 3
  Frame();
  EXPECT_TRUE(JoystickInput::GetButton(2, 1));
  EXPECT_TRUE(JoystickInput::GetButtonDown(2, 1));
  EXPECT_FALSE(JoystickInput::GetButton(3, 1));
  DefineAxes();
  const JoystickState state = JoystickInput::GetState(1, true);
  // Button argument 2 appears as button3, because the field carries the key's number and not the
  // argument.
  EXPECT_TRUE(state.button3);
  EXPECT_FALSE(state.button2);
  EXPECT_FALSE(JoystickInput::GetState(7, true).button3);
  InputDriver::SetKey(JoystickInput::GetKeyCode(2, 1), false);
  Frame();
  EXPECT_TRUE(JoystickInput::GetButtonUp(2, 1));
}

TEST_F(JoystickInputTest, SticksReadUpAsPositiveAndThePadGivesDirections) {
  DefineAxes();
  InputDriver::SetAxis("Joystick 2 Left Y", -0.5f);  // the engine's up
  InputDriver::SetAxis("Joystick 2 Pad X", -1.0f);
  InputDriver::SetAxis("Joystick 2 Pad Y", 1.0f);
  InputDriver::SetAxis("Joystick 2 Right Trigger", 0.25f);
  Frame();
  EXPECT_EQ(JoystickInput::GetStick(0, 2, true), engine::Vector2(0.0f, 0.5f));
  const JoystickState s = JoystickInput::GetState(2, true);
  EXPECT_TRUE(s.pad_left);
  EXPECT_FALSE(s.pad_right);
  EXPECT_TRUE(s.pad_down);
  EXPECT_FALSE(s.pad_up);
  EXPECT_FLOAT_EQ(s.trigger1, 0.25f);
  EXPECT_FLOAT_EQ(s.trigger0, 0.0f);
  // Nothing connected: everything off.
  const JoystickState idle = JoystickInput::GetState(3, false);
  EXPECT_FALSE(idle.button0 || idle.pad_left || idle.pad_up);
  EXPECT_EQ(idle.stick0, engine::Vector2::zero());
}

TEST_F(JoystickInputTest, AMissingAxisIsLoggedOncePerCallAndReadsZero) {
  DebugLog::SetEnabled(true);
  // A stick has two axes, yet the call adds one exception and one hint, not a pair for each axis.
  EXPECT_EQ(JoystickInput::GetStick(0, 1, false), engine::Vector2::zero());
  EXPECT_EQ(JoystickInput::GetTrigger(1, 1, false), 0.0f);
  EXPECT_EQ(JoystickInput::GetStick(5, 1, false), engine::Vector2::zero());  // no such kind
  const auto entries = log().entries();
  int exceptions = 0, hints = 0;
  for (const auto& e : entries) {
    exceptions += e.type == engine::LogType::Exception ? 1 : 0;
    hints += e.type == engine::LogType::Warning && e.message == JoystickInput::kSetupHint ? 1 : 0;
  }
  EXPECT_EQ(exceptions, 3);
  EXPECT_EQ(hints, 3);
}

}  // namespace
}  // namespace riposte
