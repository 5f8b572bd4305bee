#pragma once
// An on-screen button that stands for controller inputs: it shows the icons of its control
// codes (mapped for the device kind of its hint bar), lights up while the bound actions are
// pressed and raises its own pressed and released events; touching it raises the same actions
// through the input registry, so screens react alike to touch, keyboard and controller. With
// all-codes mode the codes act together (a chord) instead of as alternatives.
//
// The icon index is the state every icon is drawn in (1, the alternate look, by default); the
// buttons that show one hint per key set it from their icon style.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/control_icon.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class ControlHint : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabFolder = ControlIconTemplates::kFolder;
  static constexpr const char* kIconFolder = ControlIconTemplates::kPictureFolder;
  static constexpr const char* kObjectPrefix = "Hint_";
  static constexpr const char* kIdPrefix = "hint";
  static constexpr int32_t kDefaultId = 705;
  static constexpr int32_t kDefaultIconIndex = 1;

  // Whether an action is pressed (down = true) or released in this frame, on any device.
  using ActionQuery = std::function<bool(int action, bool down)>;
  // None: the input registry is asked.
  ActionQuery actionQuery;

  // Set in the prefab.
  engine::Ref<NamedElement> pathNode;
  engine::Ref<engine::Transform> iconParent;
  engine::Ref<UiElement> button;
  engine::Ref<LabelAlias> label;
  engine::Ref<engine::GameObject> extra;
  bool isEnabled = true;
  bool allCodes = false;
  int32_t id = kDefaultId;
  // Set by the hint's template; the hint itself never reads it.
  bool templateFlag = false;
  std::vector<int32_t> codes;
  int32_t iconIndex = kDefaultIconIndex;

  // The hint-id names: "hint" and the number.
  static std::string IdName(int32_t id);

  bool GetEnabled() const { return isEnabled; }
  bool GetAllCodes() const { return allCodes; }
  int32_t GetId() const { return id; }
  const std::vector<int32_t>& GetCodes() const { return codes; }
  engine::Event<>& PressedEvent() { return pressed_event_; }
  engine::Event<>& ReleasedEvent() { return released_event_; }
  int32_t GetDeviceKind() const { return device_kind_; }
  const std::vector<int32_t>& GetDeviceCodes() const { return device_codes_; }
  const std::vector<engine::Ref<ControlIcon>>& GetIcons() const { return icons_; }
  engine::Ref<LabelAlias> GetLabel() const { return label; }
  engine::Ref<engine::GameObject> GetExtra() const { return extra; }
  bool GetTemplateFlag() const { return templateFlag; }
  bool IsPressed() const { return pressed_; }
  bool IsRaising() const { return raising_; }

  void SetEnabled(bool value);
  void SetId(int32_t value);
  void SetDeviceKind(int32_t kind);
  // Replaces the configured codes and rebuilds the icons for the current device kind.
  void SetCodes(std::vector<int32_t> value);
  void Click();
  bool IsBlocked() const;
  bool HasCode(int32_t code) const;
  bool HasAnyCode(const std::vector<int32_t>& list) const;
  // The device index of the nearest enclosing hint bar; -1 without one.
  int32_t OwnDevice() const;

  void OnActionPressed(int source, int device, int action);
  void OnActionReleased(int source, int device, int action);

  // The first code (-1 without codes) and the icons' state, for the buttons that show one hint
  // per key.
  int32_t GetKeyCode() const { return codes.empty() ? -1 : codes.front(); }
  int32_t GetIconIndex() const { return iconIndex; }
  // Stores the state and redraws the icons when it changed.
  void SetIconIndex(int32_t index);
  static bool IsSpecialKey(const ControlHint& hint);
  // A new hint for one key: its icon comes from the key's icon template (ControlIcon::Create)
  // in the given state; none when the key has no template (the icon factory logs).
  static engine::Ref<ControlHint> Create(int32_t keyCode, int32_t iconStyle);
  // The icon templates of every glyph code.
  static void RegisterPrefabs() { ControlIconTemplates::Register(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string DumpState() const override;

 private:
  void ResetVisual();
  void RebuildIcons();
  bool CodesPressed() const;
  bool CodesReleased() const;
  bool DeviceAccepted(int device) const;
  bool ReceivesTouches() const;
  void Transition(engine::Selectable::SelectionState state);

  engine::Event<> pressed_event_;
  engine::Event<> released_event_;
  int32_t device_kind_ = 0;
  bool raising_ = false;
  bool pressed_ = false;
  std::vector<int32_t> device_codes_;
  std::vector<engine::Ref<ControlIcon>> icons_;
  bool click_wired_ = false;
};

}  // namespace riposte
