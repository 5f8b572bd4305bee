/*
 * Keeps toggles of a group exclusive. A toggle joins its group's list when enabled and leaves it
 * when disabled. A click, like any setter, ends in Set, which may refuse the change, stores it,
 * has the group switch the others off, fades the graphic and raises the event last.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return t == nullptr; });
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
    toggles_.emplace_back(toggle);
  }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return t == nullptr || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Works on a copy, since each set_isOn runs listeners that may register or unregister toggles
  // and so change toggles_ during the loop.
  std::vector<Ref<Toggle>> others = toggles_;
  for (const Ref<Toggle>& t : others) {
    if (t && t.get() != toggle) t->set_isOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  bool old = allow_switch_off_;
  // Without this, Set would refuse to switch off the last toggle that is on.
  allow_switch_off_ = true;
  std::vector<Ref<Toggle>> all = toggles_;
  for (const Ref<Toggle>& t : all) {
    if (t) t->set_isOn(false);
  }
  allow_switch_off_ = old;
}

void Toggle::set_graphic(const Ref<Graphic>& g) {
  graphic_ = g;
  PlayEffect(true);
}

void Toggle::set_group(const Ref<ToggleGroup>& g) {
  if (group_) group_->UnregisterToggle(this);
  group_ = g;
  // While inactive only the group is stored; OnEnable registers later.
  if (group_ && isActiveAndEnabled()) {
    group_->RegisterToggle(this);
    if (is_on_) group_->NotifyToggleOn(this);
  }
  PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  set_isOn(!is_on_);
}

void Toggle::Set(bool value, bool sendCallback) {
  if (is_on_ == value) return;
  // In a group that does not allow it, the toggle that is on stays on.
  if (group_ && isActiveAndEnabled() && !value && !group_->allowSwitchOff()) {
    bool another_on = false;
    for (const Ref<Toggle>& t : group_->toggles_) {
      if (t && t.get() != this && t->isOn()) another_on = true;
    }
    if (!another_on) return;
  }
  // Must be stored before NotifyToggleOn. With A on and B switched on, A's Set(false) scans the
  // group, finds B already on and lets A go off; A's event therefore comes before B's.
  is_on_ = value;
  if (group_ && isActiveAndEnabled() && is_on_) group_->NotifyToggleOn(this);
  PlayEffect(toggle_transition_ == ToggleTransition::None);
  if (sendCallback) on_value_changed_.Invoke(is_on_);
}

void Toggle::PlayEffect(bool instant) {
  if (!graphic_) return;
  graphic_->CrossFadeAlpha(is_on_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

std::string Toggle::DumpState() const {
  return Selectable::DumpState() + (is_on_ ? " on" : " off");
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group_) {
    group_->RegisterToggle(this);
    // is_on_ survives disabling, so a toggle that comes back on switches off whichever was chosen
    // meanwhile.
    if (is_on_) group_->NotifyToggleOn(this);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (group_) group_->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
