#pragma once
// The controller kit's device manager: the attached devices in attach order, the active
// device, notifications, and the kit update.
//
// Rules (docs/engine.md, Controller kit):
//   - The kit starts with InputManager::SetUp (what the InControlManager component does when it
//     is enabled): from then on it updates at FramePoint::BeforeUpdate (after Start, before
//     Update), on unscaled time, and the joystick manager follows the engine's joystick
//     connect and disconnect events. Devices can be attached and updated without it.
//   - One update: the update counter grows by 1, the device managers sample, every device's
//     set values become current (edges against the previous update), the active device is
//     chosen, then OnUpdate(counter, delta time).
//   - The active device: the first device attached while there is none; the first device in
//     list order whose controls changed to a value other than 0 at this update; when the active
//     device is detached, the first remaining one. InputDevice::Null() when the list is empty.
//   - Attach raises OnDeviceAttached (then OnDeviceReattached for a device that was attached
//     before, then OnActiveDeviceChanged when it became active); detach raises
//     OnDeviceDetached (then OnActiveDeviceChanged when the active device changed). A handler
//     that throws is logged and the kit goes on.
//   - The kit-wide switch (SetEnabled): every change is passed to each device manager; the
//     joystick manager detaches its devices while off and attaches the connected joysticks
//     again when on. Devices attached by hand stay.
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/input_device.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"

namespace engine::controllers {

using DeviceEvent = Event<std::shared_ptr<InputDevice>>;

// A source of devices (the joystick manager, or a test's own).
class InputDeviceManager {
 public:
  virtual ~InputDeviceManager();
  virtual void SetEnabled(bool enabled) = 0;
  // Before the devices commit, at every kit update.
  virtual void Update(uint64_t tick, float deltaTime) {
    (void)tick;
    (void)deltaTime;
  }
  virtual void Start() {}
  virtual void Stop() {}
};

class InputManager {
 public:
  static const std::vector<std::shared_ptr<InputDevice>>& Devices();
  static std::shared_ptr<InputDevice> ActiveDevice();
  // A null device, or one already attached, is ignored.
  static void AttachDevice(const std::shared_ptr<InputDevice>& device);
  // A device that is not attached is ignored.
  static void DetachDevice(const std::shared_ptr<InputDevice>& device);

  static DeviceEvent& OnDeviceAttached();
  static DeviceEvent& OnDeviceDetached();
  static DeviceEvent& OnActiveDeviceChanged();
  static DeviceEvent& OnDeviceReattached();
  // (update counter, delta time) after every kit update.
  static Event<uint64_t, float>& OnUpdate();
  static uint64_t CurrentTick();

  static bool Enabled();
  static void SetEnabled(bool enabled);
  static void AddDeviceManager(std::shared_ptr<InputDeviceManager> manager);
  static void RemoveDeviceManager(const std::shared_ptr<InputDeviceManager>& manager);

  // Starts the kit: the frame hook, the joystick manager, the test reset. Twice is once.
  static void SetUp();
  // Stops the frame hook and the device managers; the devices stay attached.
  static void TearDown();
  static bool IsSetUp();
  // One kit update (the frame hook calls it with Time::unscaledDeltaTime()).
  static void Update(float deltaTime);
  // No devices, no managers, no handlers, counter 0, switch on, threshold at its default.
  static void ResetForTests();
};

// The component that starts the kit: enabling it sets the kit up, disabling it tears it down.
class InControlManager : public MonoBehaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// Joysticks of the engine's input module as devices without a known profile: one device per
// connected slot, named as the joystick; its raw buttons 0 to 19 follow the engine's buttons
// of that joystick (Input::GetKey(JoystickKeyCode(slot + 1, i))).
class JoystickDeviceManager : public InputDeviceManager {
 public:
  void SetEnabled(bool enabled) override;
  void Update(uint64_t tick, float deltaTime) override;
  void Start() override;
  void Stop() override;
  // The device of a slot; null when none.
  std::shared_ptr<InputDevice> DeviceAt(int slot) const;
  // Joysticks connected from now on are standard pads (StandardProfile): what a display
  // library's game controllers are. Off by default and after the kit's test reset.
  static void SetStandardLayout(bool on);
  static bool StandardLayout();

 private:
  void Connect(int slot, const std::string& name);
  void Disconnect(int slot);
  void DetachAll();

  struct Slot {
    int slot;
    std::shared_ptr<InputDevice> device;
  };
  std::vector<Slot> slots_;
  bool enabled_ = true;
  bool started_ = false;
  Event<int, const std::string&>::Handler on_connect_;
  Event<int, const std::string&>::Handler on_disconnect_;
};

}  // namespace engine::controllers
