/*
 * Runs the input kit against the engine fixture, feeding it hand-made InputDevice objects or
 * simulated joysticks and checking what the controls, the active device and the events report.
 * Tests that call StartKit let the frame loop drive the kit; the others attach a device and call
 * InputManager::Update themselves. In both cases a value given to SetValue is read back as
 * presses, releases and directions after the next update. InputManager, the direction threshold
 * and the standard-layout switch are static state, so a test that changes one sets up the value it
 * relies on.
 */
#include "platform/controllers/input_manager.h"
#include "platform/controllers/standard_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"
#include "tests/support/engine_fixture.h"

namespace engine::controllers {
namespace {

using T = InputControlType;

class ControllersTest : public engine::testing::EngineTest {
 protected:
  // Starts the kit the way the game does: an InControlManager on a host object.
  void StartKit() { GameObject::Create("input")->AddComponent<InControlManager>(); }
  // Event log in arrival order, so tests can check the sequence of notifications as well as their
  // content.
  std::vector<std::string> events;
  // The handlers capture this and write to the fixture's own vector, so they must not be called
  // once the fixture is gone. Only events raised after this call are logged.
  void Record() {
    InputManager::OnDeviceAttached().Add(DeviceEvent::Handler(
        [this](std::shared_ptr<InputDevice> d) { events.push_back("attached " + d->Name()); }));
    InputManager::OnDeviceDetached().Add(DeviceEvent::Handler(
        [this](std::shared_ptr<InputDevice> d) { events.push_back("detached " + d->Name()); }));
    InputManager::OnActiveDeviceChanged().Add(DeviceEvent::Handler(
        [this](std::shared_ptr<InputDevice> d) { events.push_back("active " + d->Name()); }));
  }
};

TEST_F(ControllersTest, DeviceAttachedMidRunBecomesActiveAndIsAnnounced) {
  StartKit();
  Record();
  Frames(3);
  // With no device attached, the active device is a null object rather than an empty pointer, so
  // its controls can be read and give 0.
  EXPECT_TRUE(InputManager::ActiveDevice()->IsNull());
  EXPECT_EQ(InputManager::ActiveDevice()->GetControl(T::Action1).Value(), 0.0f);
  auto pad = std::make_shared<InputDevice>("Pad A");
  InputManager::AttachDevice(pad);
  // No frame runs between attaching and this check: the first device becomes active inside
  // AttachDevice itself, and "attached" is announced before "active".
  EXPECT_EQ(InputManager::ActiveDevice(), pad);
  EXPECT_EQ(events, (std::vector<std::string>{"attached Pad A", "active Pad A"}));
  // A second device takes over once it is used; detaching it gives the first back.
  auto other = std::make_shared<InputDevice>("Pad B");
  InputManager::AttachDevice(other);
  // Attaching a second device doesn't steal the active role; only input on it does, and that is
  // noticed in the next update.
  EXPECT_EQ(InputManager::ActiveDevice(), pad);
  other->SetValue(T::Start, 1.0f);
  Frame();
  EXPECT_EQ(InputManager::ActiveDevice(), other);
  // Detaching works at once too. The detach is announced first and then the replacement, which is
  // Pad A here and the null device, named "None", after the last one goes.
  InputManager::DetachDevice(other);
  EXPECT_EQ(InputManager::ActiveDevice(), pad);
  InputManager::DetachDevice(pad);
  EXPECT_TRUE(InputManager::ActiveDevice()->IsNull());
  EXPECT_EQ(events, (std::vector<std::string>{"attached Pad A", "active Pad A", "attached Pad B",
                                              "active Pad B", "detached Pad B", "active Pad A",
                                              "detached Pad A", "active None"}));
  EXPECT_TRUE(InputManager::Devices().empty());
}

// Samples the control from a component's Update, where game code would read it. The kit has to
// update earlier in the same frame, or each edge would show up one frame late.
TEST_F(ControllersTest, PressForOneFrameIsAnEdgeInThatFrameOnly) {
  StartKit();
  auto pad = std::make_shared<InputDevice>("Pad");
  InputManager::AttachDevice(pad);
  struct Seen {
    bool pressed, down, up;
  };
  std::vector<Seen> seen;
  struct Probe : MonoBehaviour {
    std::shared_ptr<InputDevice> pad;
    std::vector<Seen>* seen = nullptr;
    // Adds one entry per frame, so the index in seen is the frame number counted from the probe's
    // creation.
    void Update() override {
      const InputControl& c = pad->GetControl(T::Action2);
      seen->push_back({c.IsPressed(), c.WasPressed(), c.WasReleased()});
    }
  };
  auto probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->pad = pad;
  probe->seen = &seen;
  // Four frames in all: at rest, pressed, released, at rest. The value changes between frames, so
  // frame 1 sees the press edge and frame 2 the release edge, and frame 3 shows that the release
  // edge doesn't last.
  Frame();
  pad->SetValue(T::Action2, 1.0f);
  Frame();
  pad->SetValue(T::Action2, 0.0f);
  Frames(2);
  ASSERT_EQ(seen.size(), 4u);
  const bool expected[4][3] = {
      {false, false, false}, {true, true, false}, {false, false, true}, {false, false, false}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].pressed, expected[i][0]) << i;
    EXPECT_EQ(seen[i].down, expected[i][1]) << i;
    EXPECT_EQ(seen[i].up, expected[i][2]) << i;
  }
}

// No InControlManager is created here, so nothing updates the kit by itself; each change of value
// needs the explicit Update call before it can be checked.
TEST_F(ControllersTest, DirectionsFollowTheThreshold) {
  TwoAxisInputControl::SetDirectionThreshold(0.3f);
  auto pad = std::make_shared<InputDevice>("Pad");
  InputManager::AttachDevice(pad);
  struct Case {
    float x, y;
    bool up, down, left, right;
  };
  // The comparison is strict: exactly 0.3 presses nothing, while 0.31 does. Each axis is judged on
  // its own, so (0.4, 0.4) presses up and right together, while (0.31, -0.2) presses only right.
  // Positive y is up.
  const Case cases[] = {
      {0.0f, 0.29f, false, false, false, false}, {0.0f, 0.3f, false, false, false, false},
      {0.0f, 0.31f, true, false, false, false},  {0.0f, -0.5f, false, true, false, false},
      {-0.9f, 0.0f, false, false, true, false},  {0.4f, 0.4f, true, false, false, true},
      {0.31f, -0.2f, false, false, false, true},
  };
  for (const Case& c : cases) {
    pad->SetValue(T::LeftStickX, c.x);
    pad->SetValue(T::LeftStickY, c.y);
    pad->SetValue(T::RightStickX, c.x);
    pad->SetValue(T::RightStickY, c.y);
    InputManager::Update(0.016f);
    for (const TwoAxisInputControl* s : {&pad->LeftStick(), &pad->RightStick()}) {
      EXPECT_EQ(s->X(), c.x);
      EXPECT_EQ(s->Up().IsPressed(), c.up) << c.x << "," << c.y;
      EXPECT_EQ(s->Down().IsPressed(), c.down) << c.x << "," << c.y;
      EXPECT_EQ(s->Left().IsPressed(), c.left) << c.x << "," << c.y;
      EXPECT_EQ(s->Right().IsPressed(), c.right) << c.x << "," << c.y;
    }
  }
  // The d-pad is made of its four buttons.
  pad->SetValue(T::DPadLeft, 1.0f);
  InputManager::Update(0.016f);
  // A button held at 1 on the left becomes -1 on the x axis, and the press edge appears on both
  // the stick-like control and the button in the same update.
  EXPECT_EQ(pad->DPad().X(), -1.0f);
  EXPECT_TRUE(pad->DPad().Left().WasPressed());
  EXPECT_TRUE(pad->GetControl(T::DPadLeft).WasPressed());
  // Direction follows the larger of d-pad and left stick (last set: 0.31, -0.2).
  EXPECT_EQ(pad->Direction().X(), -1.0f);
  pad->SetValue(T::DPadLeft, 0.0f);
  InputManager::Update(0.016f);
  // With the d-pad back at 0 the stick takes over. Right counts as newly pressed although the
  // stick has been held there all along, because Direction keeps its own edges and was pointing
  // left one update earlier.
  EXPECT_EQ(pad->Direction().X(), 0.31f);
  EXPECT_TRUE(pad->Direction().Right().WasPressed());
}

TEST_F(ControllersTest, ControlsByTypeAndTheNullControl) {
  auto known = std::make_shared<InputDevice>("Known");
  auto raw = std::make_shared<InputDevice>("Raw", false, "raw device");
  // This constructor limits the device to the listed controls, so Back, which a full pad would
  // have, is absent.
  auto small = std::make_shared<InputDevice>("Small", std::vector<T>{T::Action1}, true);
  EXPECT_TRUE(known->HasControl(T::Start));
  EXPECT_FALSE(known->HasControl(T::Button0));
  EXPECT_TRUE(raw->HasControl(AnalogControl(19)));
  EXPECT_FALSE(raw->IsKnown());
  EXPECT_EQ(raw->Meta(), "raw device");
  // Lookups by number accept values outside the control range and return the null control instead
  // of failing.
  for (const int missing : {0, -1, 75, 1000}) EXPECT_TRUE(known->GetControl(missing).IsNull());
  small->SetValue(T::Back, 1.0f);  // lacks it: ignored
  small->SetValue(T::Action1, 0.5f);
  InputManager::AttachDevice(small);
  InputManager::Update(0.016f);
  EXPECT_TRUE(small->GetControl(T::Back).IsNull());
  EXPECT_FALSE(small->GetControl(T::Back).IsPressed());
  // Number 11 and Action1 reach the same control: 0.5 was set through the enum and is read through
  // the integer.
  EXPECT_EQ(small->GetControl(11).Value(), 0.5f);
  EXPECT_EQ(small->GetControl(T::Action1).Name(), "Action1");
  EXPECT_TRUE(IsMenuButton(T::Select));
  EXPECT_FALSE(IsMenuButton(T::Share));
}

TEST_F(ControllersTest, UpdateNotificationCountsAndVibrationClamps) {
  StartKit();
  std::vector<uint64_t> ticks;
  InputManager::OnUpdate().Add(
      Event<uint64_t, float>::Handler([&](uint64_t t, float) { ticks.push_back(t); }));
  Frames(3);
  // The first argument is a running update count that starts at 1 for the first frame after the
  // kit starts.
  EXPECT_EQ(ticks, (std::vector<uint64_t>{1, 2, 3}));
  auto pad = std::make_shared<InputDevice>("Pad");
  // Motor strengths are clamped to 0..1, so 2 becomes 1 and -1 becomes 0. The one-argument form
  // further down drives the right motor as well, and the null device ignores vibration so that its
  // shared instance stays at 0.
  pad->Vibrate(2.0f, -1.0f);
  EXPECT_EQ(pad->LeftMotor(), 1.0f);
  EXPECT_EQ(pad->RightMotor(), 0.0f);
  pad->Vibrate(0.25f);
  EXPECT_EQ(pad->RightMotor(), 0.25f);
  InputDevice::Null()->Vibrate(1.0f);
  EXPECT_EQ(InputDevice::Null()->LeftMotor(), 0.0f);
}

TEST_F(ControllersTest, JoysticksFollowTheEngineAndTheSwitch) {
  StartKit();
  Record();
  const int slot = InputDriver::ConnectJoystick("Stick");
  // A joystick connected in the engine becomes a device only when a frame has run.
  Frame();
  ASSERT_EQ(InputManager::Devices().size(), 1u);
  auto stick = InputManager::Devices()[0];
  EXPECT_EQ(stick->Name(), "Stick");
  EXPECT_FALSE(stick->IsKnown());
  // Key codes count joysticks from 1 while slots count from 0, hence slot + 1. Button 3 of the
  // joystick arrives as raw button control 3.
  InputDriver::SetKey(JoystickKeyCode(slot + 1, 3), true);
  Frame();
  EXPECT_TRUE(stick->GetControl(ButtonControl(3)).WasPressed());
  // Switched off: its devices go; on again: the connected joystick is back, the same device.
  std::vector<std::string> again;
  // Reattaching has its own event, and "Stick" is expected exactly once, from switching the kit
  // back on.
  InputManager::OnDeviceReattached().Add(
      DeviceEvent::Handler([&](std::shared_ptr<InputDevice> d) { again.push_back(d->Name()); }));
  InputManager::SetEnabled(false);
  EXPECT_TRUE(InputManager::Devices().empty());
  InputManager::SetEnabled(true);
  ASSERT_EQ(InputManager::Devices().size(), 1u);
  EXPECT_EQ(InputManager::Devices()[0], stick);
  EXPECT_EQ(again, std::vector<std::string>{"Stick"});
  InputDriver::DisconnectJoystick(slot);
  Frame();
  EXPECT_TRUE(InputManager::Devices().empty());
  EXPECT_EQ(events.back(), "active None");
}

// With the standard layout a joystick's device is a standard pad: each raw control also sets
// the named control it is on such a pad; without it the device stays raw.
TEST_F(ControllersTest, StandardPadsNameTheirRawControls) {
  StartKit();
  // Set before the joystick connects, because the layout is applied to the device made for it in
  // the following frame.
  JoystickDeviceManager::SetStandardLayout(true);
  const int slot = InputDriver::ConnectJoystick("Pad");
  Frame();
  ASSERT_EQ(InputManager::Devices().size(), 1u);
  auto pad = InputManager::Devices()[0];
  EXPECT_TRUE(pad->IsKnown());
  EXPECT_TRUE(pad->HasStandardProfile());
  struct Case {
    int button;  // the engine joystick's button
    InputControlType named;
  };
  const Case buttons[] = {{0, InputControlType::Action1},     {3, InputControlType::Action4},
                          {5, InputControlType::RightBumper}, {7, InputControlType::Start},
                          {6, InputControlType::Back},        {11, InputControlType::DPadUp},
                          {14, InputControlType::DPadRight}};
  // Each button is released again before the next case, so every row tests a fresh press edge and
  // a release edge of its own.
  for (const Case& c : buttons) {
    InputDriver::SetKey(JoystickKeyCode(slot + 1, c.button), true);
    Frame();
    EXPECT_TRUE(pad->GetControl(c.named).WasPressed()) << c.button;
    InputDriver::SetKey(JoystickKeyCode(slot + 1, c.button), false);
    Frame();
    EXPECT_TRUE(pad->GetControl(c.named).WasReleased()) << c.button;
  }
  InputDriver::SetKey(JoystickKeyCode(slot + 1, 14), true);
  Frame();
  EXPECT_TRUE(pad->DPad().Right().IsPressed());
  // Raw analogs (what the window sets) are the sticks and triggers.
  pad->SetValue(InputControlType::Analog1, -0.8f);
  pad->SetValue(InputControlType::Analog4, 0.6f);
  Frame();
  EXPECT_TRUE(pad->LeftStick().Down().IsPressed());
  EXPECT_FLOAT_EQ(pad->GetControl(InputControlType::LeftTrigger).Value(), 0.6f);
  // Raw controls without a counterpart on a standard pad map to None.
  EXPECT_EQ(StandardProfile::NamedOf(InputControlType::Button15), InputControlType::None);
  InputDriver::DisconnectJoystick(slot);
  Frame();
  // A joystick of a run without the layout stays raw.
  JoystickDeviceManager::SetStandardLayout(false);
  const int raw = InputDriver::ConnectJoystick("Raw");
  Frame();
  ASSERT_EQ(InputManager::Devices().size(), 1u);
  EXPECT_FALSE(InputManager::Devices()[0]->IsKnown());
  EXPECT_FALSE(InputManager::Devices()[0]->HasControl(InputControlType::Action1));
  InputDriver::DisconnectJoystick(raw);
}

TEST_F(ControllersTest, ThrowingHandlerIsLoggedAndTheKitGoesOn) {
  InputManager::OnDeviceAttached().Add(DeviceEvent::Handler(
      [](std::shared_ptr<InputDevice>) { throw std::runtime_error("listener failed"); }));
  auto pad = std::make_shared<InputDevice>("Pad");
  // The handler throws in the middle of the attach. The exception is caught and logged, and the
  // device still ends up active.
  InputManager::AttachDevice(pad);
  EXPECT_TRUE(log().Contains("listener failed"));
  EXPECT_EQ(InputManager::ActiveDevice(), pad);
  InputManager::AttachDevice(pad);  // already attached
  EXPECT_EQ(InputManager::Devices().size(), 1u);
}

TEST_F(ControllersTest, KitUpdatesBeforeUpdateOnlyWhileSetUp) {
  const auto has_phase = [] {
    const auto names = FramePhases::Names(FramePoint::BeforeUpdate);
    // Comparing with exactly 1 also catches the phase being registered twice.
    return std::count(names.begin(), names.end(), "controllers.input_manager") == 1;
  };
  EXPECT_FALSE(has_phase());
  auto host = GameObject::Create("input");
  host->AddComponent<InControlManager>();
  EXPECT_TRUE(InputManager::IsSetUp());
  EXPECT_TRUE(has_phase());
  // Deactivating the host is enough to tear the kit down and take its phase out of the frame.
  host->SetActive(false);
  EXPECT_FALSE(InputManager::IsSetUp());
  EXPECT_FALSE(has_phase());
  // Active again before the reset, so the checks that follow are about the reset and not about the
  // deactivation above.
  host->SetActive(true);
  EngineHost::ResetForTests();
  EXPECT_FALSE(InputManager::IsSetUp());
  EXPECT_FALSE(has_phase());
  // The engine's reset empties the kit even when it was never set up.
  InputManager::AttachDevice(std::make_shared<InputDevice>("Left over"));
  TwoAxisInputControl::SetDirectionThreshold(0.9f);
  EngineHost::ResetForTests();
  EXPECT_TRUE(InputManager::Devices().empty());
  EXPECT_EQ(TwoAxisInputControl::DirectionThreshold(),
            TwoAxisInputControl::kDefaultDirectionThreshold);
}

}  // namespace
}  // namespace engine::controllers
