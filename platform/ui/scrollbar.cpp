/*
 * Turns a 0..1 value into the handle's anchors, and a pointer drag back into a value. Both ways
 * meet in Set, which clamps and stores the raw value, redraws the handle and notifies if the
 * reading changed; steps are applied only on reading. OnBeginDrag notes where the handle was
 * taken, and UpdateDrag relies on that offset.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"

namespace engine {

// With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Below 2 steps the value stays continuous, as 1
// step would divide by zero.
float Scrollbar::Stepped(float v) const {
  float c = Mathf::Clamp01(v);
  if (steps_ > 1)
    c = std::round(c * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  return c;
}

float Scrollbar::value() const {
  return Stepped(value_);
}

void Scrollbar::set_size(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int n) {
  steps_ = std::clamp(n, 0, 11);
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::set_direction(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::set_handleRect(const Ref<RectTransform>& r) {
  handle_rect_ = r;
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool sendCallback) {
  float old = value();
  value_ = Mathf::Clamp01(v);
  UpdateVisuals();
  // Compares stepped readings, so going from 0.5 to 0.6 with 5 steps sends nothing.
  if (sendCallback && value() != old) on_value_changed_.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
  if (!handle_rect_) return;
  int a = axis();
  // Size 0.2 at value 0.5 spans 0.4 to 0.6; the other axis stays stretched over 0 to 1.
  float start = value() * (1.0f - size_);
  Vector2 mn = Vector2::zero(), mx = Vector2::one();
  if (reverse()) {
    mn[a] = 1.0f - start - size_;
    mx[a] = 1.0f - start;
  } else {
    mn[a] = start;
    mx[a] = start + size_;
  }
  handle_rect_->set_anchorMin(mn);
  handle_rect_->set_anchorMax(mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  if (!handle_rect_) return;
  Ref<RectTransform> area = RefCast<RectTransform>(handle_rect_->parent());
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area.get(), eventData.position,
                                                                nullptr, local)) {
    return;
  }
  Rect rect = area->rect();
  int a = axis();
  // The handle's lower edge follows the pointer, keeping where in the handle it was taken.
  float handle = rect.size()[a] * size_;
  // In an area 100 wide starting at -50, with size 0.2, a pointer at 10 and no offset give 10 - 10
  // + 50 = 50, so t is 50 / 80 = 0.625.
  float corner = local[a] - drag_offset_[a] - handle * 0.5f - rect.position()[a];
  float remaining = rect.size()[a] - handle;
  // A handle as long as the bar has no travel to divide by.
  if (remaining <= 0.0f) return;
  float t = corner / remaining;
  set_value(reverse() ? 1.0f - t : t);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  if (!MayDrag(eventData) || !handle_rect_) {
    return;
  }
  // Stays zero if the conversion fails, which centres the handle on the pointer.
  drag_offset_ = Vector2::zero();
  Vector2 local;
  if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
          handle_rect_.get(), eventData.pressPosition, nullptr, local)) {
    drag_offset_ = local - handle_rect_->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!MayDrag(eventData)) {
    return;
  }
  UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

std::string Scrollbar::DumpState() const {
  return Selectable::DumpState() + " value=" + FormatFloat(value()) + " size=" + FormatFloat(size_);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
