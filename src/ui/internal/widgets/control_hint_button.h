#pragma once
// A button that game-controller keys press too: its actions map to the keys of the controller
// kind in use, one hint per key is shown under a parent, and a press and release of the keys
// (all of them together, or any one) show the pressed look and then click the button. The
// handlers sit in the input registry's key-down and key-up tables under the button's priority.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/widgets/control_hint.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class ControlHintButton : public UiElement {
 public:
  // Whether a key is down (down = true) or up on a device (-1: any controller).
  using KeyQuery = std::function<bool(int key, int device, bool down)>;
  // None: the input registry is asked.
  KeyQuery Keys;

  std::vector<int32_t> Actions;
  int32_t IconStyle = 1;
  bool RequireAll = false;
  int32_t Priority = 0;
  int32_t DeviceIndex = -1;
  engine::Ref<engine::Transform> HintParent;

  const std::vector<int32_t>& GetActions() const { return Actions; }
  int32_t GetIconStyle() const { return IconStyle; }
  bool GetRequireAll() const { return RequireAll; }
  int32_t GetPriority() const { return Priority; }
  int32_t GetDeviceIndex() const { return DeviceIndex; }
  const std::vector<engine::Ref<ControlHint>>& GetHints() const { return hints_; }
  const std::string& GetDeviceName() const { return device_name_; }
  int32_t GetDeviceKind() const { return device_kind_; }
  const std::set<int32_t>& GetKeySet() const { return key_set_; }
  const std::vector<int32_t>& GetKeys() const { return keys_; }
  bool IsControllerPressed() const { return pressed_; }

  void SetIconStyle(int32_t style);
  void SetRequireAll(bool flag) { RequireAll = flag; }
  void SetPriority(int32_t priority);
  void SetDeviceIndex(int32_t index);

  void OnControllerKeyDown(int source, int deviceIndex, int key);
  void OnControllerKeyUp(int source, int deviceIndex, int key);
  void OnDeviceChanged(int deviceIndex, std::string deviceName, int deviceKind);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string DumpState() const override;

 private:
  bool HintsMismatch() const;
  void BuildKeySet();
  void RegisterHandlers();
  void UnregisterHandlers();
  void UpdateDeviceSubscription();
  void RebuildHints();
  bool ChordDown() const;
  bool ChordReleased() const;
  bool Passes(int deviceIndex, int key) const;
  bool Usable() const { return isActiveAndEnabled(); }

  std::vector<engine::Ref<ControlHint>> hints_;
  std::string device_name_;
  int32_t device_kind_ = 0;
  std::set<int32_t> key_set_;
  std::vector<int32_t> keys_;
  bool pressed_ = false;
};

}  // namespace riposte
