/*
 * Turns the controller kit's device state into indexed queries, relayed events and vibration.
 * EnsureCreated puts one component on a host that outlives scene loads; its Start subscribes to
 * the kit through Connect, and OnDestroy undoes this. The static queries need no component: they
 * find the device by index and pass it to ButtonState, AxisState or AxisValue, which hold the
 * numbering of actions. Kit updates run the same ButtonState over the devices to raise press and
 * release events. Vibration depends on the strength table in DeviceFeedback, rebuilt at connect,
 * attach and detach.
 */
#include "core/input/gamepad_input.h"

#include "core/internal/input/device_feedback.h"
#include "device/build_config.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;
using Type = kit::InputControlType;

// Placeholder listeners the constructor adds, so that each event starts with a count of one;
// OnKitUpdate relies on that when it looks for real listeners.
void IgnoreDevice(GamepadDevice) {}
void IgnoreButton(GamepadDevice, int) {}
void IgnoreFlag(bool) {}

engine::Ref<GamepadInput>& Current() {
  static engine::Ref<GamepadInput> instance;
  return instance;
}

// Held outside the component, so the hooks do not depend on its lifetime; ResetForTests empties
// them. An unset level or play falls back to a default where it is used.
GamepadInput::VibrationHooks& Hooks() {
  static GamepadInput::VibrationHooks hooks;
  return hooks;
}

bool Edged(const kit::InputControl& c, GamepadInput::Edge edge) {
  switch (edge) {
    case GamepadInput::Edge::Held:
      return c.IsPressed();
    case GamepadInput::Edge::Down:
      return c.WasPressed();
    case GamepadInput::Edge::Up:
      return c.WasReleased();
  }
  return false;
}

// The size is cast to int so that a negative index compares as signed. The pointer is borrowed
// from the list's shared pointer: use it within the call and do not store it.
const kit::InputDevice* DeviceAt(int index) {
  const auto& devices = kit::InputManager::Devices();
  if (index < 0 || index >= static_cast<int>(devices.size())) return nullptr;
  return devices[static_cast<size_t>(index)].get();
}

constexpr std::string_view kDumpPrefix = "Controllers at update ";
// In the order of ButtonState's cases, since DumpText uses one number for both; a new action needs
// a label here, a case there and a larger kButtonActions.
constexpr std::string_view kDumpLabels[GamepadInput::kButtonActions] = {
    "Action1", "Action2", "Action3", "Action4", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
    "LeftStickButton", "LeftStickUp", "LeftStickDown", "LeftStickLeft", "LeftStickRight",
    "RightStickButton", "RightStickUp", "RightStickDown", "RightStickLeft", "RightStickRight",
    "LeftBumper", "RightBumper", "LeftTrigger", "RightTrigger", "Start", "Back"};

}  // namespace

void GamepadInput::SetVibrationHooks(VibrationHooks hooks) { Hooks() = std::move(hooks); }
const GamepadInput::VibrationHooks& GamepadInput::GetVibrationHooks() { return Hooks(); }

GamepadInput::GamepadInput() {
  DeviceAttached.Add(engine::Delegate<void(GamepadDevice)>(&IgnoreDevice));
  DeviceDetached.Add(engine::Delegate<void(GamepadDevice)>(&IgnoreDevice));
  DeviceNotice3.Add(engine::Delegate<void(GamepadDevice)>(&IgnoreDevice));
  DeviceNotice4.Add(engine::Delegate<void(GamepadDevice)>(&IgnoreDevice));
  ButtonPressed.Add(engine::Delegate<void(GamepadDevice, int)>(&IgnoreButton));
  ButtonReleased.Add(engine::Delegate<void(GamepadDevice, int)>(&IgnoreButton));
  StateFlagChanged.Add(engine::Delegate<void(bool)>(&IgnoreFlag));
}

engine::Ref<GamepadInput> GamepadInput::Instance() {
  EnsureCreated();
  return Current();
}

// The component is stored at once, so later calls return early. Listening to the kit begins only
// in Start, which also fills the feedback's values; until then Vibrate finds no entry from here
// and starts nothing.
void GamepadInput::EnsureCreated() {
  if (Current()) return;
  engine::Ref<engine::GameObject> host = engine::GameObject::Create(std::string(kHostName));
  Current() = host->AddComponent<GamepadInput>();
  engine::Object::DontDestroyOnLoad(host);
}

bool GamepadInput::Exists() { return static_cast<bool>(Current()); }

// The component goes first, while the hooks and feedback values are still in place; Current() is
// then cleared whether or not OnDestroy has done so.
void GamepadInput::ResetForTests() {
  if (Current()) engine::Object::DestroyImmediate(Current()->gameObject());
  Current() = nullptr;
  Hooks() = VibrationHooks{};
  DeviceFeedback::ResetForTests();
}

const std::vector<GamepadDevice>& GamepadInput::Devices() { return kit::InputManager::Devices(); }
int GamepadInput::DeviceCount() { return static_cast<int>(Devices().size()); }
GamepadDevice GamepadInput::ActiveDevice() { return kit::InputManager::ActiveDevice(); }

std::string GamepadInput::GetDeviceName(int index) {
  const kit::InputDevice* device = DeviceAt(index);
  return device ? device->Name() : std::string();
}

// The lambda serves the plain controls; d-pad and stick directions come from the two-axis
// controls, whose direction threshold Connect sets.
bool GamepadInput::ButtonState(const kit::InputDevice& d, int action, Edge edge) {
  auto control = [&d, edge](Type type) { return Edged(d.GetControl(type), edge); };
  switch (action) {
    case 0: return control(Type::Action1);
    case 1: return control(Type::Action2);
    case 2: return control(Type::Action3);
    case 3: return control(Type::Action4);
    case 4: return Edged(d.DPad().Up(), edge);
    case 5: return Edged(d.DPad().Down(), edge);
    case 6: return Edged(d.DPad().Left(), edge);
    case 7: return Edged(d.DPad().Right(), edge);
    case 8: return control(Type::LeftStickButton);
    case 9: return Edged(d.LeftStick().Up(), edge);
    case 10: return Edged(d.LeftStick().Down(), edge);
    case 11: return Edged(d.LeftStick().Left(), edge);
    case 12: return Edged(d.LeftStick().Right(), edge);
    case 13: return control(Type::RightStickButton);
    case 14: return Edged(d.RightStick().Up(), edge);
    case 15: return Edged(d.RightStick().Down(), edge);
    case 16: return Edged(d.RightStick().Left(), edge);
    case 17: return Edged(d.RightStick().Right(), edge);
    case 18: return control(Type::LeftBumper);
    case 19: return control(Type::RightBumper);
    case 20: return control(Type::LeftTrigger);
    case 21: return control(Type::RightTrigger);
    // One action stands for either control, so an edge on one counts even while the other is held.
    case 22: return control(Type::Start) || control(Type::Menu);
    case 23:
      return control(Type::Back) || control(Type::Select) || control(Type::Share) ||
             control(Type::View);
    default: return false;
  }
}

bool GamepadInput::AxisState(const kit::InputDevice& d, int axis, Edge edge) {
  switch (axis) {
    case 0: return Edged(d.GetControl(Type::LeftStickX), edge);
    case 1: return Edged(d.GetControl(Type::LeftStickY), edge);
    case 2: return Edged(d.GetControl(Type::RightStickX), edge);
    case 3: return Edged(d.GetControl(Type::RightStickY), edge);
    // A d-pad axis has no sign here: both directions count alike, and AxisValue is the one that
    // tells them apart.
    case 4: return Edged(d.DPad().Left(), edge) || Edged(d.DPad().Right(), edge);
    case 5: return Edged(d.DPad().Up(), edge) || Edged(d.DPad().Down(), edge);
    case 6: return Edged(d.GetControl(Type::RightTrigger), edge);
    case 7: return Edged(d.GetControl(Type::LeftTrigger), edge);
    default: return false;
  }
}

float GamepadInput::AxisValue(const kit::InputDevice& d, int axis) {
  switch (axis) {
    case 0: return d.GetControl(Type::LeftStickX).Value();
    case 1: return d.GetControl(Type::LeftStickY).Value();
    case 2: return d.GetControl(Type::RightStickX).Value();
    case 3: return d.GetControl(Type::RightStickY).Value();
    case 4: return d.DPad().X();
    case 5: return d.DPad().Y();
    case 6: return d.GetControl(Type::RightTrigger).Value();
    case 7: return d.GetControl(Type::LeftTrigger).Value();
    default: return 0.0f;
  }
}

bool GamepadInput::IsPressed(int index, int action) {
  const kit::InputDevice* d = DeviceAt(index);
  return d && ButtonState(*d, action, Edge::Held);
}
bool GamepadInput::WasPressed(int index, int action) {
  const kit::InputDevice* d = DeviceAt(index);
  return d && ButtonState(*d, action, Edge::Down);
}
bool GamepadInput::WasReleased(int index, int action) {
  const kit::InputDevice* d = DeviceAt(index);
  return d && ButtonState(*d, action, Edge::Up);
}
float GamepadInput::AxisValue(int index, int axis) {
  const kit::InputDevice* d = DeviceAt(index);
  return d ? AxisValue(*d, axis) : 0.0f;
}
bool GamepadInput::AxisIsPressed(int index, int axis) {
  const kit::InputDevice* d = DeviceAt(index);
  return d && AxisState(*d, axis, Edge::Held);
}
bool GamepadInput::AxisWasPressed(int index, int axis) {
  const kit::InputDevice* d = DeviceAt(index);
  return d && AxisState(*d, axis, Edge::Down);
}
bool GamepadInput::AxisWasReleased(int index, int axis) {
  const kit::InputDevice* d = DeviceAt(index);
  return d && AxisState(*d, axis, Edge::Up);
}

bool GamepadInput::AnyDeviceWasPressed(int action) {
  for (const GamepadDevice& d : Devices()) {
    if (ButtonState(*d, action, Edge::Down)) return true;
  }
  return false;
}

bool GamepadInput::AnyDeviceWasReleased(int action) {
  for (const GamepadDevice& d : Devices()) {
    if (ButtonState(*d, action, Edge::Up)) return true;
  }
  return false;
}

namespace {

// Hands the vibration to the player at once (the routine's first step runs as it starts).
engine::Routine PlayVibration(GamepadInput* host, GamepadDevice device, VibrationParams params) {
  if (Hooks().play) {
    Hooks().play(*host, device, params);
  } else {
    // Without a player only the intensity reaches the device; duration, third and curve are
    // dropped.
    device->Vibrate(params.intensity);
  }
  co_return;
}

}  // namespace

// The packed number carries the curve and the index. DeviceFeedback::Start unpacks them, looks the
// index up in its values and calls the lambda with the strength held there. An index outside the
// list, level 0 or a missing entry ends without a routine.
void GamepadInput::Vibrate(int index, const VibrationParams& params) {
  if (index < 0 || index >= DeviceCount()) return;
  // Levels count in thirds: level 2 gives about 0.667, so an intensity of 0.9 becomes about 0.6,
  // and a held value of 1.0 leaves it there. Without a level hook, level 3 leaves the intensity
  // practically unchanged.
  const int level = Hooks().level ? Hooks().level() : 3;
  const float scale = static_cast<float>(level) * 0.33333334f;
  // Level 0 stops here, so not even a zero-strength call reaches the player or the device.
  if (engine::Mathf::Approximately(scale, 0.0f)) return;
  // The level scales the amplitude; every vibration plays on the fading curve.
  VibrationParams scaled = params;
  scaled.intensity = params.intensity * scale;
  scaled.curve = 0;
  const GamepadDevice device = Devices()[static_cast<size_t>(index)];
  // The lambda owns a shared pointer to the device and a copy of the scaled record, so neither the
  // list nor the caller's params has to stay unchanged. Its first two arguments go unused because
  // curve and device are already captured.
  DeviceFeedback::Start(this, DeviceFeedback::Pack(scaled.curve, index),
                        [this, device, scaled](int32_t, int32_t, float value) {
                          VibrationParams held = scaled;
                          held.intensity = scaled.intensity * value;
                          return PlayVibration(this, device, held);
                        });
}

// The values are rebuilt before the event, so a listener that vibrates a device at once works with
// the new table.
void GamepadInput::OnAttached(GamepadDevice device) {
  HoldDeviceValues();
  DeviceAttached.Invoke(device);
}

void GamepadInput::OnDetached(GamepadDevice device) {
  HoldDeviceValues(device);
  DeviceDetached.Invoke(device);
}

// Rebuilt from nothing because places shift when a device goes. With A, B, C in the list and B
// leaving, A gets place 0 and C place 1, the index C has once B is out. If the list has already
// lost B, the result is the same.
void GamepadInput::HoldDeviceValues(const GamepadDevice& leaving) {
  auto& values = DeviceFeedback::Values();
  values.clear();
  int32_t place = 0;
  for (const GamepadDevice& device : Devices()) {
    if (device == leaving) continue;
    values[place++] = 1.0f;
  }
}

// The level and the table are applied per device, so one without an entry is passed over and the
// rest still vibrate.
void GamepadInput::VibrateAll(const VibrationParams& params) {
  for (int i = 0; i < DeviceCount(); ++i) Vibrate(i, params);
}

bool GamepadInput::DeviceSwitch() { return kit::InputManager::Enabled(); }
void GamepadInput::SetDeviceSwitch(bool on) { kit::InputManager::SetEnabled(on); }

// Setting the same value again raises no event. The flag is stored before the event, so listeners
// that read StateFlag see the new value.
void GamepadInput::SetStateFlag(bool value) {
  if (value == state_flag_) return;
  state_flag_ = value;
  StateFlagChanged.Invoke(value);
}

void GamepadInput::Start() { Connect(); }

// Unsubscribes first, so the kit is not left with handlers bound to a destroyed component.
// Current() is cleared only while it still points here; another instance stays in place.
void GamepadInput::OnDestroy() {
  Disconnect();
  if (Current().get() == this) Current() = nullptr;
}

// The connected_ flag stops a second call from adding another manager and another set of handlers.
void GamepadInput::Connect() {
  if (connected_) return;
  // Covers devices already in the list before the attach handler is added.
  HoldDeviceValues();
  manager_ = gameObject()->AddComponent<kit::InControlManager>();
  manager_->set_enabled(true);
  kit::TwoAxisInputControl::SetDirectionThreshold(kDirectionThreshold);
  kit::InputManager::OnDeviceAttached().Add(this, &GamepadInput::OnAttached);
  kit::InputManager::OnDeviceDetached().Add(this, &GamepadInput::OnDetached);
  kit::InputManager::OnUpdate().Add(this, &GamepadInput::OnKitUpdate);
  kit::InputManager::OnActiveDeviceChanged().Add(this, &GamepadInput::OnNotice3);
  kit::InputManager::OnDeviceReattached().Add(this, &GamepadInput::OnNotice4);
  connected_ = true;
}

// Must mirror the handlers added in Connect, pair by pair; one left out would still point at this
// component after it is gone.
void GamepadInput::Disconnect() {
  if (!connected_) return;
  kit::InputManager::OnDeviceAttached().Remove(this, &GamepadInput::OnAttached);
  kit::InputManager::OnDeviceDetached().Remove(this, &GamepadInput::OnDetached);
  kit::InputManager::OnUpdate().Remove(this, &GamepadInput::OnKitUpdate);
  kit::InputManager::OnActiveDeviceChanged().Remove(this, &GamepadInput::OnNotice3);
  kit::InputManager::OnDeviceReattached().Remove(this, &GamepadInput::OnNotice4);
  connected_ = false;
}

void GamepadInput::OnKitUpdate(uint64_t counter, float) {
  const auto& devices = Devices();
  if (devices.empty()) return;
  // A count of 1 is just the constructor's placeholder. With no real listener the 24 actions per
  // device are not polled; one listener on either event turns on the polling for both.
  if (ButtonPressed.Count() > 1 || ButtonReleased.Count() > 1) {
    for (const GamepadDevice& device : devices) {
      for (int action = 0; action < kButtonActions; ++action) {
        // The press is tested first, so an action with both edges in one update raises only
        // ButtonPressed. Action 22 can do that when Start goes down as Menu comes up.
        if (ButtonState(*device, action, Edge::Down)) {
          ButtonPressed.Invoke(device, action);
        } else if (ButtonState(*device, action, Edge::Up)) {
          ButtonReleased.Invoke(device, action);
        }
      }
    }
  }
  // Needs both the switch and debug mode, and then logs on every kit update that finds a device
  // attached.
  if (dump_enabled_ && BuildConfig::IsDebugMode()) engine::Debug::Log(DumpText(counter));
}

std::string GamepadInput::DumpText(uint64_t counter) {
  std::string text = std::string(kDumpPrefix) + engine::FormatInt(static_cast<int64_t>(counter)) + "\n";
  for (const GamepadDevice& device : Devices()) {
    text += device->Meta() + "\n";
    // A known device is listed by action label in ButtonState's numbering; an unknown one by raw
    // control number, with no claim about which button is which.
    if (device->IsKnown()) {
      for (int action = 0; action < kButtonActions; ++action) {
        text += std::string(kDumpLabels[action]) + ": " +
                (ButtonState(*device, action, Edge::Held) ? "held" : "up") + "\n";
      }
    } else {
      for (int i = 0; i < 20; ++i) {
        text += "Analog " + engine::FormatInt(i) + ": " +
                engine::FormatFloat(device->GetControl(35 + i).Value()) + "\n";
      }
      for (int i = 0; i < 20; ++i) {
        text += "Button " + engine::FormatInt(i) + ": " +
                (device->GetControl(55 + i).IsPressed() ? "held" : "up") + "\n";
      }
    }
    text += "\n";
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace riposte
