/*
 * Keeps the kit's state in one static Kit that the InputManager functions share, and drives it
 * once per frame through a frame hook. Update lets the device managers write pending values,
 * commits the devices, picks the active one and then raises the update event.
 * JoystickDeviceManager turns engine joystick events into attach and detach calls and keeps a
 * device per slot, so a returning joystick can get its old device back. Events are raised in the
 * middle of these operations, so the state is changed first and lists are copied before calling
 * out.
 */
#include "platform/controllers/input_manager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/debug.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/input.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/time.h"

namespace engine::controllers {

namespace {

struct Kit {
  std::vector<std::shared_ptr<InputDevice>> devices;
  std::shared_ptr<InputDevice> active;
  std::vector<std::shared_ptr<InputDeviceManager>> managers;
  std::shared_ptr<JoystickDeviceManager> joysticks;
  DeviceEvent attached, detached, active_changed, reattached;
  Event<uint64_t, float> update;
  uint64_t tick = 0;
  bool enabled = true;
  bool set_up = false;
  FramePhases::Id phase = 0;
};

Kit& kit() {
  static Kit k;
  // The reset is there from the first touch, set up or not, so no test leaves devices behind.
  static const bool reset_added = [] {
    TestResets::Add("controllers.input_manager", [] { InputManager::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return k;
}

// Stops an exception here so that the caller finishes its remaining steps, such as choosing the
// active device after the attach event.
template <class E, class... A>
void Raise(const E& event, A&&... args) {
  try {
    event.Invoke(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void SetActive(const std::shared_ptr<InputDevice>& device) {
  Kit& k = kit();
  // A local copy keeps the device alive while handlers run, even if one of them changes k.active
  // again.
  const std::shared_ptr<InputDevice> next = device ? device : InputDevice::Null();
  // Choosing the same device again raises nothing, so handlers hear only real changes.
  if (k.active == next) return;
  k.active = next;
  Raise(k.active_changed, next);
}

}  // namespace

namespace detail {
void TouchKit() {
  kit();
}
}  // namespace detail

InputDeviceManager::~InputDeviceManager() = default;

const std::vector<std::shared_ptr<InputDevice>>& InputManager::Devices() {
  return kit().devices;
}

std::shared_ptr<InputDevice> InputManager::ActiveDevice() {
  const auto& a = kit().active;
  return a ? a : InputDevice::Null();
}

void InputManager::AttachDevice(const std::shared_ptr<InputDevice>& device) {
  Kit& k = kit();
  if (!device || device->IsNull() || device->IsAttached()) return;
  // The list and the flag are both updated before the event, so a handler already finds the device
  // in Devices().
  k.devices.push_back(device);
  device->SetAttached(true);
  Raise(k.attached, device);
  // The count is 1 after the first attach, which raises no reattach event; a detach and a second
  // attach make it 2.
  if (device->AttachCount() > 1) Raise(k.reattached, device);
  // Attachment is tested again because a handler above may have detached the device.
  if (device->IsAttached() && (!k.active || k.active->IsNull())) SetActive(device);
}

void InputManager::DetachDevice(const std::shared_ptr<InputDevice>& device) {
  Kit& k = kit();
  if (!device) return;
  auto it = std::find(k.devices.begin(), k.devices.end(), device);
  if (it == k.devices.end()) return;
  k.devices.erase(it);
  device->SetAttached(false);
  Raise(k.detached, device);
  // Compared after the detach event, so if a handler has already moved the active device
  // elsewhere, that choice stands.
  if (k.active == device) SetActive(k.devices.empty() ? nullptr : k.devices.front());
}

DeviceEvent& InputManager::OnDeviceAttached() {
  return kit().attached;
}
DeviceEvent& InputManager::OnDeviceDetached() {
  return kit().detached;
}
DeviceEvent& InputManager::OnActiveDeviceChanged() {
  return kit().active_changed;
}
DeviceEvent& InputManager::OnDeviceReattached() {
  return kit().reattached;
}
Event<uint64_t, float>& InputManager::OnUpdate() {
  return kit().update;
}
uint64_t InputManager::CurrentTick() {
  return kit().tick;
}

bool InputManager::Enabled() {
  return kit().enabled;
}

void InputManager::SetEnabled(bool enabled) {
  Kit& k = kit();
  if (k.enabled == enabled) return;
  k.enabled = enabled;
  // The loop runs over a copy because a manager's SetEnabled can raise device events whose
  // handlers add or remove managers.
  const auto managers = k.managers;
  for (const auto& m : managers) m->SetEnabled(enabled);
}

void InputManager::AddDeviceManager(std::shared_ptr<InputDeviceManager> manager) {
  Kit& k = kit();
  if (!manager || std::find(k.managers.begin(), k.managers.end(), manager) != k.managers.end()) {
    return;
  }
  // A manager added before SetUp is started there; one added later starts at once. It is told of
  // the switch only when the kit is off.
  k.managers.push_back(manager);
  if (k.set_up) manager->Start();
  if (!k.enabled) manager->SetEnabled(false);
}

void InputManager::RemoveDeviceManager(const std::shared_ptr<InputDeviceManager>& manager) {
  Kit& k = kit();
  auto it = std::find(k.managers.begin(), k.managers.end(), manager);
  if (it == k.managers.end()) return;
  k.managers.erase(it);
  if (k.set_up) manager->Stop();
}

void InputManager::SetUp() {
  Kit& k = kit();
  if (k.set_up) return;
  // Set before any manager starts, so a nested SetUp call returns at once.
  k.set_up = true;
  k.phase = FramePhases::Add(FramePoint::BeforeUpdate, 0, "controllers.input_manager",
                             [] { InputManager::Update(Time::unscaledDeltaTime()); });
  // The joystick manager outlives TearDown, so a second SetUp reuses it with its slots. It is
  // switched off before Start, which keeps Start from attaching joysticks while the kit is off.
  if (!k.joysticks) {
    k.joysticks = std::make_shared<JoystickDeviceManager>();
    k.managers.push_back(k.joysticks);
    if (!k.enabled) k.joysticks->SetEnabled(false);
  }
  const auto managers = k.managers;
  for (const auto& m : managers) m->Start();
}

void InputManager::TearDown() {
  Kit& k = kit();
  if (!k.set_up) return;
  k.set_up = false;
  FramePhases::Remove(k.phase);
  k.phase = 0;
  const auto managers = k.managers;
  for (const auto& m : managers) m->Stop();
}

bool InputManager::IsSetUp() {
  return kit().set_up;
}

void InputManager::Update(float deltaTime) {
  Kit& k = kit();
  // Counted before the commits, so the first update is 1 and a device's last change tick of 0 can
  // mean never.
  ++k.tick;
  const auto managers = k.managers;
  // Managers run before the commits; otherwise their samples would become current one update late.
  for (const auto& m : managers) m->Update(k.tick, deltaTime);
  std::shared_ptr<InputDevice> used;
  const auto devices = k.devices;
  for (const auto& d : devices) {
    // Commit must stay on the left of &&: every device has to commit for its edges to be right,
    // even after the first used one is found.
    if (d->Commit(k.tick) && !used) used = d;
  }
  if (used && used->IsAttached()) SetActive(used);
  Raise(k.update, k.tick, deltaTime);
}

void InputManager::ResetForTests() {
  Kit& k = kit();
  // Comes first, while the managers are still listed, so that each gets its Stop call.
  TearDown();
  // Flags are cleared directly, without detach events. A device still held by a caller could not
  // be attached again if its flag stayed set.
  for (const auto& d : k.devices) d->SetAttached(false);
  k.devices.clear();
  k.active.reset();
  k.managers.clear();
  k.joysticks.reset();
  k.attached.Clear();
  k.detached.Clear();
  k.active_changed.Clear();
  k.reattached.Clear();
  k.update.Clear();
  k.tick = 0;
  k.enabled = true;
  JoystickDeviceManager::SetStandardLayout(false);
  TwoAxisInputControl::SetDirectionThreshold(TwoAxisInputControl::kDefaultDirectionThreshold);
}

// --- InControlManager ---

void InControlManager::OnEnable() {
  InputManager::SetUp();
}

void InControlManager::OnDisable() {
  InputManager::TearDown();
}

// --- JoystickDeviceManager ---

namespace {
bool& StandardJoysticks() {
  static bool on = false;
  return on;
}
std::shared_ptr<InputDevice> MakeJoystickDevice(const std::string& name) {
  auto device = std::make_shared<InputDevice>(name, false);
  if (StandardJoysticks()) device->UseStandardProfile();
  return device;
}
}  // namespace

void JoystickDeviceManager::SetStandardLayout(bool on) { StandardJoysticks() = on; }
bool JoystickDeviceManager::StandardLayout() { return StandardJoysticks(); }

std::shared_ptr<InputDevice> JoystickDeviceManager::DeviceAt(int slot) const {
  for (const Slot& s : slots_) {
    if (s.slot == slot && s.device->IsAttached()) return s.device;
  }
  return nullptr;
}

void JoystickDeviceManager::Connect(int slot, const std::string& name) {
  if (!enabled_ || name.empty()) return;
  // Slots are kept after a disconnect. The same name under the same layout setting gets its old
  // device, which the kit then reports as reattached; otherwise a new device takes the slot.
  for (Slot& s : slots_) {
    if (s.slot != slot) continue;
    // The same joystick back in its slot is the same device.
    if (s.device->Name() != name || s.device->HasStandardProfile() != StandardJoysticks()) {
      s.device = MakeJoystickDevice(name);
    }
    InputManager::AttachDevice(s.device);
    return;
  }
  slots_.push_back(Slot{slot, MakeJoystickDevice(name)});
  InputManager::AttachDevice(slots_.back().device);
}

void JoystickDeviceManager::Disconnect(int slot) {
  for (Slot& s : slots_) {
    if (s.slot != slot) continue;
    // Zeroes the pending values so that a button held at disconnect does not come back as held
    // when the device is attached again.
    s.device->ReleaseAll();
    InputManager::DetachDevice(s.device);
  }
}

void JoystickDeviceManager::DetachAll() {
  for (Slot& s : slots_) {
    s.device->ReleaseAll();
    InputManager::DetachDevice(s.device);
  }
}

void JoystickDeviceManager::Start() {
  if (started_) return;
  started_ = true;
  // Both handlers are kept as members so that Stop can remove the same ones.
  on_connect_ = Event<int, const std::string&>::Handler(
      this, [this](int slot, const std::string& name) { Connect(slot, name); });
  on_disconnect_ = Event<int, const std::string&>::Handler(
      this, [this](int slot, const std::string&) { Disconnect(slot); });
  Input::joystickConnected().Add(on_connect_);
  Input::joystickDisconnected().Add(on_disconnect_);
  // Joysticks connected before Start raise no event now, so they are read from the list, where the
  // index is the slot. With names "" and "Pad", Connect skips slot 0 and makes a device for slot
  // 1.
  const auto names = Input::GetJoystickNames();
  for (size_t i = 0; i < names.size(); ++i) Connect(static_cast<int>(i), names[i]);
}

// Only ends the subscriptions; the devices stay attached and the slots remain for a later Start.
void JoystickDeviceManager::Stop() {
  if (!started_) return;
  started_ = false;
  Input::joystickConnected().Remove(on_connect_);
  Input::joystickDisconnected().Remove(on_disconnect_);
}

void JoystickDeviceManager::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) {
    DetachAll();
    return;
  }
  // Before Start only the flag changes, and Start will then scan the joysticks itself.
  if (!started_) return;
  const auto names = Input::GetJoystickNames();
  for (size_t i = 0; i < names.size(); ++i) Connect(static_cast<int>(i), names[i]);
}

void JoystickDeviceManager::Update(uint64_t, float) {
  for (Slot& s : slots_) {
    if (!s.device->IsAttached()) continue;
    for (int b = 0; b < 20; ++b) {
      // Slots count from 0 but joystick key codes from 1: slot 0, button 3 reads
      // JoystickKeyCode(1, 3) and sets type 58. A slot outside 0 to 7 reads as not held.
      const bool held = s.slot >= 0 && s.slot < 8 && Input::GetKey(JoystickKeyCode(s.slot + 1, b));
      s.device->SetValue(ButtonControl(b), held ? 1.0f : 0.0f);
    }
  }
}

}  // namespace engine::controllers
