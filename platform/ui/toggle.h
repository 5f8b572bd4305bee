#pragma once
// Toggle: a selectable with an on/off state, a graphic (the check mark) shown while on, and
// onValueChanged; toggles of one ToggleGroup switch each other off.
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/unity_event.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  ToggleGroup() = default;
  // With it off, the last toggle that is on cannot be switched off by a click.
  bool allowSwitchOff() const { return allow_switch_off_; }
  void set_allowSwitchOff(bool v) { allow_switch_off_ = v; }
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // A toggle of the group was switched on: the others go off.
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  bool allow_switch_off_ = false;
  std::vector<Ref<Toggle>> toggles_;  // dead ones are skipped
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };
  class ToggleEvent : public UnityEvent<bool> {};

  Toggle() = default;

  bool isOn() const { return is_on_; }
  // Raises onValueChanged when the value changes.
  void set_isOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleEvent& onValueChanged() { return on_value_changed_; }

  Ref<Graphic> graphic() const { return graphic_; }
  void set_graphic(const Ref<Graphic>& g);
  ToggleTransition toggleTransition() const { return toggle_transition_; }
  void set_toggleTransition(ToggleTransition t) { toggle_transition_ = t; }
  Ref<ToggleGroup> group() const { return group_; }
  void set_group(const Ref<ToggleGroup>& g);

  // A left-button click flips the value while active and interactable.
  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  std::string DumpState() const override;

 protected:
  virtual void InternalToggle();
  void Set(bool value, bool sendCallback);
  // The check mark's alpha follows the value (at once, or faded over 0.1 s).
  void PlayEffect(bool instant);

 private:
  friend class ToggleGroup;
  bool is_on_ = true;
  ToggleEvent on_value_changed_;
  Ref<Graphic> graphic_;
  ToggleTransition toggle_transition_ = ToggleTransition::Fade;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
