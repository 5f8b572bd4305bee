#pragma once
// The game's one access point to game controllers, over the controller kit: button and axis
// actions of a device by index, the kit's device notifications relayed as our own events,
// per-button press and release events while somebody listens, and vibration. One component
// per process on its own host, kept across scene loads. Main thread.
//
// ButtonAction (0..23): 0-3 face buttons; 4-7 d-pad up, down, left, right; 8 left stick press;
// 9-12 left stick up, down, left, right; 13 right stick press; 14-17 right stick directions;
// 18, 19 left and right bumper; 20, 21 left and right trigger; 22 start (else menu); 23 back
// (else select, else share, else view). AxisAction (0..7): left stick X, Y; right stick X, Y;
// d-pad X, Y; 6 the right trigger, 7 the left trigger.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controllers/input_device.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace riposte {

using GamepadDevice = std::shared_ptr<engine::controllers::InputDevice>;

// The vibration record of the vibration player: 16 bytes in this order.
struct VibrationParams {
  float duration = 0.0f;
  float intensity = 0.0f;
  float third = 0.0f;  // handed to the device as it is
  int curve = 0;
};

class GamepadInput : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kHostName = "GamepadInput";
  static constexpr int kButtonActions = 24;
  static constexpr int kAxisActions = 8;
  static constexpr float kDirectionThreshold = 0.3f;

  // The vibration level of the settings (0 off .. 3 full) and the vibration player, installed
  // by the layers that own them. Default: level 3, and one device call with the intensity.
  struct VibrationHooks {
    std::function<int()> level;
    std::function<void(GamepadInput& host, const GamepadDevice& device,
                       const VibrationParams& params)>
        play;
    std::function<VibrationParams()> test_preset;  // what the level selector plays
  };
  // CoreHosts::vibration.
  static const VibrationHooks& GetVibrationHooks();

  GamepadInput();

  static engine::Ref<GamepadInput> Instance();
  static void EnsureCreated();
  static bool Exists();

  static const std::vector<GamepadDevice>& Devices();
  static int DeviceCount();
  static GamepadDevice ActiveDevice();
  static std::string GetDeviceName(int index);

  // By device index; an index outside the list answers false / 0.
  static bool IsPressed(int index, int action);
  static bool WasPressed(int index, int action);
  static bool WasReleased(int index, int action);
  static float AxisValue(int index, int axis);
  static bool AxisIsPressed(int index, int axis);
  static bool AxisWasPressed(int index, int axis);
  static bool AxisWasReleased(int index, int axis);
  static bool AnyDeviceWasPressed(int action);
  static bool AnyDeviceWasReleased(int action);
  // The same on a device.
  enum class Edge { Held, Down, Up };
  static bool ButtonState(const engine::controllers::InputDevice& device, int action, Edge edge);
  static bool AxisState(const engine::controllers::InputDevice& device, int axis, Edge edge);
  static float AxisValue(const engine::controllers::InputDevice& device, int axis);

  // Through the device feedback: only a device the game input holds a value for vibrates, at
  // that value times the level's scale.
  void Vibrate(int index, const VibrationParams& params);
  void VibrateAll(const VibrationParams& params);

  static bool DeviceSwitch();
  static void SetDeviceSwitch(bool on);
  bool StateFlag() const { return state_flag_; }
  void SetStateFlag(bool value);
  bool DumpEnabled() const { return dump_enabled_; }
  void SetDumpEnabled(bool on) { dump_enabled_ = on; }
  // The development dump text of one update (empty when nothing is attached).
  static std::string DumpText(uint64_t counter);

  void Start() override;
  void OnDestroy() override;
  static void ResetForTests();

  engine::Event<GamepadDevice> DeviceAttached;
  engine::Event<GamepadDevice> DeviceDetached;
  engine::Event<GamepadDevice> DeviceNotice3;
  engine::Event<GamepadDevice> DeviceNotice4;
  engine::Event<GamepadDevice, int> ButtonPressed;
  engine::Event<GamepadDevice, int> ButtonReleased;
  engine::Event<bool> StateFlagChanged;

 private:
  void Connect();
  void Disconnect();
  void OnKitUpdate(uint64_t counter, float delta);
  void OnAttached(GamepadDevice device);
  void OnDetached(GamepadDevice device);
  // The device feedback's values: full strength for each attached device by its place in the
  // list, the leaving one left out.
  static void HoldDeviceValues(const GamepadDevice& leaving = nullptr);
  void OnNotice3(GamepadDevice device) { DeviceNotice3.Invoke(device); }
  void OnNotice4(GamepadDevice device) { DeviceNotice4.Invoke(device); }

  bool connected_ = false;
  bool state_flag_ = false;
  bool dump_enabled_ = false;
  engine::Ref<engine::controllers::InControlManager> manager_;
};

}  // namespace riposte
