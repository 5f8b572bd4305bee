/*
 * Turns a number in a range into anchor positions, and a pointer position back into a number. Set
 * is the one place that changes the stored value: it clamps, stores, redraws and only then calls
 * the listeners, so they see the finished state. A press or drag becomes a 0..1 fraction of the
 * parent rect and reaches Set through set_normalizedValue. The anchors derive from the range,
 * direction and rects too, so a change to one of those needs its own UpdateVisuals.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"

namespace engine {

void Slider::set_minValue(float v) {
  // The bound is stored first so that Set clamps against the new range. Set returns early when the
  // value stays the same, yet its place in the range may move (5 sits at 0.5 in 0..10 but at 0.75
  // in -10..10), hence the UpdateVisuals after it.
  min_value_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  max_value_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
  whole_numbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The engine's clamp: below min gives min, else above max gives max (min wins when the
  // range is upside down).
  float c = v < min_value_ ? min_value_ : (v > max_value_ ? max_value_ : v);
  return whole_numbers_ ? Mathf::Round(c) : c;
}

float Slider::value() const {
  return whole_numbers_ ? Mathf::Round(value_) : value_;
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_value_, max_value_)) return 0.0f;
  return Mathf::InverseLerp(min_value_, max_value_, value());
}

void Slider::set_normalizedValue(float v) {
  set_value(Mathf::Lerp(min_value_, max_value_, v));
}

void Slider::set_direction(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::set_fillRect(const Ref<RectTransform>& r) {
  fill_rect_ = r;
  UpdateVisuals();
}

void Slider::set_handleRect(const Ref<RectTransform>& r) {
  handle_rect_ = r;
  UpdateVisuals();
}

void Slider::Set(float v, bool sendCallback) {
  float next = ClampValue(v);
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (sendCallback) on_value_changed_.Invoke(next);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (fill_rect_) {
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    if (reverse()) {
      mn[a] = 1.0f - n;
    } else {
      mx[a] = n;
    }
    fill_rect_->set_anchorMin(mn);
    fill_rect_->set_anchorMax(mx);
  }
  if (handle_rect_) {
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    // Equal anchors pin the handle to one point along the axis, while it still spans the other
    // axis fully.
    mn[a] = mx[a] = reverse() ? 1.0f - n : n;
    handle_rect_->set_anchorMin(mn);
    handle_rect_->set_anchorMax(mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  Ref<RectTransform> r = handle_rect_ ? handle_rect_ : fill_rect_;
  if (!r) return;
  Ref<RectTransform> area = RefCast<RectTransform>(r->parent());
  if (!area) return;
  Rect rect = area->rect();
  if (rect.size()[axis()] <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area.get(), eventData.position,
                                                                nullptr, local)) {
    return;
  }
  // With an area that starts at -50 and is 200 wide, a local 0 gives 50 / 200 = 0.25; a reversed
  // slider takes 0.75.
  float t = Mathf::Clamp01((local[axis()] - rect.position()[axis()]) / rect.size()[axis()]);
  set_normalizedValue(reverse() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!MayDrag(eventData)) {
    return;
  }
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!MayDrag(eventData)) {
    return;
  }
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

std::string Slider::DumpState() const {
  return Selectable::DumpState() + " value=" + FormatFloat(value());
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

}  // namespace engine
