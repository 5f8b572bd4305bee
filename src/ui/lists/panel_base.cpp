/*
 * Gives list panels their size, visibility and click handling, treating a panel whose transform
 * isn't a rect transform as one of zero size that can't be resized.
 */
#include "ui/lists/panel_base.h"

#include "generic/object_util.h"
#include "platform/engine/game_object.h"

namespace riposte {

engine::Ref<engine::RectTransform> PanelBase::GetRectTransform() const {
  return engine::RefCast<engine::RectTransform>(transform());
}

engine::Vector2 PanelBase::GetSize() const {
  auto rect = GetRectTransform();
  return rect ? rect->sizeDelta() : engine::Vector2::zero();
}

void PanelBase::SetSize(float width, float height) {
  if (auto rect = GetRectTransform()) rect->set_sizeDelta(engine::Vector2(width, height));
}

engine::Vector3 PanelBase::GetPosition() const { return transform()->position(); }

// The switch is on the content object, not the panel's own; without content nothing happens.
void PanelBase::SetVisible(bool visible) {
  if (content_) ObjectUtil::SetActiveIfChanged(content_->gameObject(), visible);
}

void PanelBase::OnPointerClick(engine::PointerEventData& eventData) {
  Button::OnPointerClick(eventData);
  if (eventData.clickCount >= 2) on_double_click_.Invoke();
}

}  // namespace riposte
