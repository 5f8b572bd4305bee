#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/internal/input/device_feedback.h"
#include "core/input/gamepad_input.h"
#include "core/input/gamepad_kinds.h"
#include "core/input/handler_registry.h"
#include "core/input/key_input.h"
#include "generic/type_codes.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/input.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;
using T = kit::InputControlType;
using engine::InputDriver;
using engine::KeyCode;

class ControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit::InputManager::ResetForTests();
    gamepad_ = GamepadInput::Instance();
    Frame();  // Start: the kit is connected
  }
  void TearDown() override {
    HandlerRegistry::ResetForTests();
    GamepadInput::ResetForTests();
    kit::InputManager::ResetForTests();
    EngineTest::TearDown();
  }
  std::shared_ptr<kit::InputDevice> Attach(const std::string& name) {
    auto pad = std::make_shared<kit::InputDevice>(name);
    kit::InputManager::AttachDevice(pad);
    return pad;
  }

  engine::Ref<GamepadInput> gamepad_;
};

TEST_F(ControllerTest, NoControllerAnswersFalseAndZero) {
  EXPECT_FALSE(GamepadInput::IsPressed(0, 0));
  EXPECT_EQ(GamepadInput::AxisValue(0, 0), 0.0f);
  EXPECT_EQ(GamepadInput::GetDeviceName(0), "");
  EXPECT_FALSE(GamepadInput::AnyDeviceWasPressed(0));
}

TEST_F(ControllerTest, ButtonAndAxisTables) {
  auto pad = Attach("Pad");
  pad->SetValue(T::Select, 1.0f);       // back falls back to select
  pad->SetValue(T::LeftTrigger, 0.7f);  // button 20, axis 7
  pad->SetValue(T::RightTrigger, 0.2f);
  pad->SetValue(T::LeftStickX, -0.5f);  // left stick left beyond 0.3
  Frame();
  EXPECT_TRUE(GamepadInput::IsPressed(0, 23));
  EXPECT_TRUE(GamepadInput::WasPressed(0, 23));
  EXPECT_TRUE(GamepadInput::IsPressed(0, 20));
  EXPECT_FLOAT_EQ(GamepadInput::AxisValue(0, 6), 0.2f);  // right trigger first
  EXPECT_FLOAT_EQ(GamepadInput::AxisValue(0, 7), 0.7f);
  EXPECT_TRUE(GamepadInput::IsPressed(0, 11));
  EXPECT_FALSE(GamepadInput::IsPressed(0, 24));
  EXPECT_EQ(GamepadInput::AxisValue(0, 8), 0.0f);
  EXPECT_FALSE(GamepadInput::IsPressed(1, 23));
  Frame();
  EXPECT_FALSE(GamepadInput::WasPressed(0, 23));
}

TEST_F(ControllerTest, OneButtonPressedPerPress) {
  auto pad = Attach("Pad");
  std::vector<std::pair<char, int>> events;
  gamepad_->ButtonPressed.Add(this, [&events](GamepadDevice, int a) { events.push_back({'p', a}); });
  gamepad_->ButtonReleased.Add(this, [&events](GamepadDevice, int a) { events.push_back({'r', a}); });
  pad->SetValue(T::Action2, 1.0f);
  Frames(3);
  pad->SetValue(T::Action2, 0.0f);
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'p', 1}, {'r', 1}}));
}

TEST_F(ControllerTest, VibrationThroughTheLevel) {
  auto a = Attach("A");
  auto b = Attach("B");
  GamepadInput::VibrationHooks hooks;
  int level = 0;
  std::vector<float> played;
  hooks.level = [&level] { return level; };
  hooks.play = [&played](GamepadInput&, const GamepadDevice&, const VibrationParams& p) {
    played.push_back(p.intensity);
  };
  GamepadInput::SetVibrationHooks(hooks);
  gamepad_->VibrateAll({0.5f, 0.8f, 1.0f, 2});
  EXPECT_TRUE(played.empty());
  level = 3;
  gamepad_->VibrateAll({0.5f, 0.8f, 1.0f, 2});
  EXPECT_EQ(played, (std::vector<float>{0.8f, 0.8f}));
  // The default player: one device call with the scaled intensity.
  GamepadInput::SetVibrationHooks({});
  gamepad_->Vibrate(1, {0.5f, 0.6f, 0.0f, 0});
  EXPECT_FLOAT_EQ(b->LeftMotor(), 0.6f);
  EXPECT_FLOAT_EQ(a->LeftMotor(), 0.0f);
}

// Vibration goes through the device feedback: each attached device holds a value by its place,
// which scales the intensity; a place without one vibrates nothing, and a detach holds the
// places again.
TEST_F(ControllerTest, VibrationReachesOnlyDevicesWithAHeldValue) {
  auto a = Attach("A");
  auto b = Attach("B");
  EXPECT_EQ(DeviceFeedback::Values(), (std::map<int32_t, float>{{0, 1.0f}, {1, 1.0f}}));
  DeviceFeedback::Values()[1] = 0.5f;
  gamepad_->Vibrate(1, {0.5f, 0.6f, 0.0f, 0});
  EXPECT_FLOAT_EQ(b->LeftMotor(), 0.3f);
  DeviceFeedback::Values().erase(0);
  gamepad_->Vibrate(0, {0.5f, 0.6f, 0.0f, 0});
  EXPECT_FLOAT_EQ(a->LeftMotor(), 0.0f) << "no held value";
  kit::InputManager::DetachDevice(a);
  EXPECT_EQ(DeviceFeedback::Values(), (std::map<int32_t, float>{{0, 1.0f}}));
  gamepad_->Vibrate(0, {0.5f, 0.4f, 0.0f, 0});
  EXPECT_FLOAT_EQ(b->LeftMotor(), 0.4f) << "B is now the first device";
}

TEST_F(ControllerTest, StateFlagRaisesOnChangeOnly) {
  int raised = 0;
  gamepad_->StateFlagChanged.Add(this, [&raised](bool) { ++raised; });
  gamepad_->SetStateFlag(false);
  gamepad_->SetStateFlag(true);
  gamepad_->SetStateFlag(true);
  EXPECT_EQ(raised, 1);
}

TEST_F(ControllerTest, KindsAndGlyphs) {
  struct {
    const char* name;
    int kind;
  } kinds[] = {{"Xbox Wireless", 0}, {"DualShock 4", 1}, {"Pro Controller", 100},
               {"Joy-Con (L)", 101}, {"Joy-Con (R)", 102}, {"xbox", 103}, {"", 103}};
  for (const auto& k : kinds) EXPECT_EQ(GamepadKinds::KindOf(std::string_view(k.name)), k.kind) << k.name;
  EXPECT_EQ(GamepadKinds::KindOf(std::nullopt), 103);

  // No controller: the code's own index, nothing logged.
  log().Clear();
  EXPECT_EQ(GamepadKinds::GlyphIndexFor(4, 0), GamepadKinds::GlyphIndex(4));
  EXPECT_TRUE(log().entries().empty());

  Attach("Joy-Con (L)");  // device 0, kind 101
  Attach("Joy-Con (R)");  // device 1, kind 102
  Attach("Xbox Pad");     // device 2, kind 0
  EXPECT_EQ(GamepadKinds::GlyphIndexFor(0, 0), GamepadKinds::GlyphIndex(105));
  EXPECT_EQ(GamepadKinds::GlyphIndexFor(0, 1), GamepadKinds::GlyphIndex(2));
  EXPECT_EQ(GamepadKinds::GlyphIndexFor(0, 2), GamepadKinds::GlyphIndex(0));
  EXPECT_EQ(GamepadKinds::GlyphNameFor(9, 0), "Back");  // no entry: kept
  EXPECT_EQ(GamepadKinds::GlyphNameFor(10, 1), "Start");
  log().Clear();
  EXPECT_EQ(GamepadKinds::GlyphIndexFor(4, 1), 0);  // hidden
  EXPECT_EQ(log().entries().size(), 1u);
  std::vector<int> target;
  GamepadKinds::RemapListForKind(101, {0, 4, 12}, target);
  EXPECT_EQ(target, (std::vector<int>{105, 100}));
  GamepadKinds::RemapListForKind(0, {1, 500}, target);
  EXPECT_EQ(target, (std::vector<int>{1}));  // all codes but one are special: they go
  std::vector<int> codes = {0, 2, 500, 501, 9};
  GamepadKinds::RemapList(codes);
  EXPECT_EQ(codes, (std::vector<int>{1, 3, 500, 501, 9}));
  EXPECT_EQ(GamepadKinds::GlyphIndex(0), 0);
  EXPECT_EQ(GamepadKinds::GlyphIndex(100), 15);
  EXPECT_EQ(GamepadKinds::GlyphIndex(-1), -1);
}

// The registry driven frame by frame from fake keys (the engine's input) and a fake
// controller (the kit).
class RegistryTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    KeyInput::Instance();
    registry_ = HandlerRegistry::Instance();
    registry_->GetTable1().Add(
        HandlerRegistry::CommandHandler(this, [this](int s, int d, int c) { Record('p', s, d, c); }),
        0);
    registry_->GetTable2().Add(
        HandlerRegistry::CommandHandler(this, [this](int s, int d, int c) { Record('r', s, d, c); }),
        0);
  }
  void Record(char kind, int source, int device, int command) {
    events_.push_back(std::string(1, kind) + " " + std::to_string(source) + " " +
                      std::to_string(device) + " " + std::to_string(command));
  }
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

  engine::Ref<HandlerRegistry> registry_;
  std::vector<std::string> events_;
};

TEST_F(RegistryTest, HeldArrowRepeatsAndHidesAQuickReturn) {
  InputDriver::SetKey(KeyCode::RightArrow, true);
  Frame(0.05);
  EXPECT_EQ(Take(), std::vector<std::string>{"p 1 0 4"});
  // A return tapped inside the repeat window: its press is never polled, its release is.
  InputDriver::TapKey(KeyCode::Return);
  Frame(0.05);
  EXPECT_EQ(Take(), std::vector<std::string>{"r 1 0 0"});
  // The held arrow comes again once 0.2 s of timer have run out, not before.
  int frames = 1;
  while (Take().empty() && frames < 10) {
    Frame(0.05);
    ++frames;
  }
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 6);
  InputDriver::SetKey(KeyCode::RightArrow, false);
  Frame(0.05);
  EXPECT_EQ(Take(), std::vector<std::string>{"r 1 0 4"});
  EXPECT_EQ(HandlerRegistry::LastSource(), InputSource::Keyboard);
}

TEST_F(RegistryTest, ReturnAndKeypadEnterAreOneBinding) {
  InputDriver::SetKey(KeyCode::Return, true);
  InputDriver::SetKey(KeyCode::KeypadEnter, true);
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"p 1 0 0"});
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(RegistryTest, BlockingLevelOneTakesInputFromTheScreen) {
  std::vector<int> popup;
  const HandlerRegistry::CommandHandler handler(&popup, [&popup](int, int, int c) { popup.push_back(c); });
  InputBlock::Block(1);
  registry_->GetTable1().Add(handler, 1);
  EXPECT_TRUE(InputBlock::IsBlocked(1));
  InputDriver::TapKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(popup, std::vector<int>{1});
  registry_->GetTable1().Remove(handler);
  InputBlock::Unblock(1);
  EXPECT_FALSE(InputBlock::IsBlocked(1));
  InputDriver::TapKey(KeyCode::Escape);
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"p 1 0 1", "r 1 0 1"}));
  InputBlock::Block(4);  // not a level
  EXPECT_FALSE(InputBlock::IsBlocked(4));
}

TEST_F(RegistryTest, ControllerButtonsTriggersAndInjection) {
  auto pad = Attach("Pad A");
  Attach("Pad B");
  std::vector<std::pair<int, float>> axes;
  registry_->GetTable3().Add(HandlerRegistry::AxisHandler(
                                 this, [&axes](int, int, int c, float v) { axes.push_back({c, v}); }),
                             0);
  pad->SetValue(T::Action1, 1.0f);
  pad->SetValue(T::LeftTrigger, 0.6f);
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"p 2 0 0", "p 2 0 19"}));
  EXPECT_TRUE(registry_->IsPressed(0, -1));
  EXPECT_FALSE(registry_->IsPressed(0, 1));
  EXPECT_EQ(HandlerRegistry::LastSource(), InputSource::Controller);
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0].first, 6);  // axis command 6 is the left trigger
  EXPECT_FLOAT_EQ(axes[0].second, 0.6f);

  registry_->InjectPress(104, 1);
  EXPECT_EQ(Take(), std::vector<std::string>{"p 0 1 0"});
  EXPECT_EQ(HandlerRegistry::LastSource(), InputSource::Injected);
  registry_->InjectPress(4, 0);  // no command
  EXPECT_TRUE(Take().empty());
}

// A joystick of the window's layout (a standard pad): its raw buttons and analogs, as the
// window sets them, reach the game as its input commands, the pad's A as confirm.
TEST_F(RegistryTest, AStandardPadsJoystickGivesTheCommands) {
  kit::JoystickDeviceManager::SetStandardLayout(true);
  const int slot = InputDriver::ConnectJoystick("Standard Pad");
  Frame();
  ASSERT_EQ(GamepadInput::DeviceCount(), 1);
  InputDriver::SetKey(engine::JoystickKeyCode(slot + 1, 0), true);  // A
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"p 2 0 0"});
  InputDriver::SetKey(engine::JoystickKeyCode(slot + 1, 0), false);
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"r 2 0 0"});
  InputDriver::SetKey(engine::JoystickKeyCode(slot + 1, 7), true);  // start
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"p 2 0 23"});
  InputDriver::SetKey(engine::JoystickKeyCode(slot + 1, 7), false);
  Frame();
  Take();
  // The left stick pushed right (the window's raw analog 0): the stick's right.
  kit::InputManager::Devices()[0]->SetValue(T::Analog0, 0.9f);
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"p 2 0 8"});
  InputDriver::DisconnectJoystick(slot);
}

TEST_F(RegistryTest, AGroupHeldDropsTheOtherDirection) {
  auto pad = Attach("Pad");
  pad->SetValue(T::DPadRight, 1.0f);
  Frame(0.3);
  pad->SetValue(T::LeftStickX, -1.0f);  // left stick left, same group, same device
  Frame(0.3);
  Frame(0.3);
  const auto events = Take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "p 2 0 9"), 0);
  EXPECT_GE(std::count(events.begin(), events.end(), "p 2 0 4"), 2);
}

// The action queries over the default tables, frame by frame: the directions 4 to 15 count
// while held, the rest only on their down frame; action 8 has no key.
TEST_F(RegistryTest, ActionQueriesFollowTheDefaultTables) {
  struct Case {
    const char* what;
    int action;
    bool on_down_frame;
    bool while_held;
  };
  const Case keys[] = {{"escape", 1, true, false}, {"up arrow", 6, true, true}};
  const KeyCode codes[] = {KeyCode::Escape, KeyCode::UpArrow};
  for (size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(keys[i].what);
    InputDriver::SetKey(codes[i], true);
    Frame();
    EXPECT_EQ(registry_->IsActionPressed(keys[i].action), keys[i].on_down_frame);
    Frame();
    EXPECT_EQ(registry_->IsActionPressed(keys[i].action), keys[i].while_held);
    InputDriver::SetKey(codes[i], false);
    Frame();
    EXPECT_FALSE(registry_->IsActionPressed(keys[i].action));
    EXPECT_TRUE(registry_->IsActionReleased(keys[i].action));
  }
  // No devices: the keyboard alone answers, and action 8 has nothing to answer with.
  ASSERT_EQ(GamepadInput::DeviceCount(), 0);
  InputDriver::SetKey(KeyCode::Return, true);
  Frame();
  EXPECT_TRUE(registry_->IsActionPressed(0));
  EXPECT_FALSE(registry_->IsActionPressed(8));
  InputDriver::SetKey(KeyCode::Return, false);
  Frame();
  // The left stick pushed right is control 12, the only binding of action 8.
  auto pad = Attach("Pad");
  pad->SetValue(T::LeftStickX, 1.0f);
  Frame();
  Frame();
  EXPECT_TRUE(registry_->IsActionPressed(8));
  const auto bound = std::find_if(registry_->ControlBindings().begin(), registry_->ControlBindings().end(),
                                  [](const ControlBinding& b) { return b.command == 8; });
  ASSERT_NE(bound, registry_->ControlBindings().end());
  EXPECT_EQ(bound->button, 12);
  for (int action = 8; action <= 17; ++action) {
    EXPECT_TRUE(std::none_of(registry_->KeyBindings().begin(), registry_->KeyBindings().end(),
                             [action](const KeyBinding& b) { return b.command == action; }))
        << action;
  }
}

// Codes raise their action through the press and release names; a code without one raises
// nothing.
TEST_F(RegistryTest, CodesRaiseTheirActions) {
  struct Case {
    int code;
    std::vector<std::string> events;
  };
  const Case cases[] = {{0, {"p 0 0 0", "r 0 0 0"}},
                        {9, {"p 0 0 22", "r 0 0 22"}},
                        {4, {}},
                        {-1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TypeCodes::ToAction(c.code), TypeCodes::ToControlCode(c.code));
    registry_->PressFromCode(c.code, 0);
    registry_->ReleaseFromCode(c.code, 0);
    EXPECT_EQ(Take(), c.events);
  }
}

}  // namespace
}  // namespace riposte
