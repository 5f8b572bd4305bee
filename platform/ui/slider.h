#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rect and a handle rect whose
// anchors follow the normalised value, and set by pressing or dragging in the slider.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/unity_event.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  class SliderEvent : public UnityEvent<float> {};

  Slider() = default;

  float minValue() const { return min_value_; }
  void set_minValue(float v);
  float maxValue() const { return max_value_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return whole_numbers_; }
  void set_wholeNumbers(bool v);
  // Clamped to the range (rounded with whole numbers); onValueChanged when it changes.
  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 over the range (0 for an empty range).
  float normalizedValue() const;
  void set_normalizedValue(float v);
  SliderEvent& onValueChanged() { return on_value_changed_; }

  Direction direction() const { return direction_; }
  void set_direction(Direction d);
  Ref<RectTransform> fillRect() const { return fill_rect_; }
  void set_fillRect(const Ref<RectTransform>& r);
  Ref<RectTransform> handleRect() const { return handle_rect_; }
  void set_handleRect(const Ref<RectTransform>& r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  std::string DumpState() const override;

 protected:
  virtual void Set(float value, bool sendCallback);
  void UpdateVisuals();
  // The value under the pointer, in the handle's (else the fill's) parent rect.
  void UpdateDrag(const PointerEventData& eventData);

 private:
  int axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }
  float ClampValue(float v) const;

  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  bool whole_numbers_ = false;
  float value_ = 0.0f;
  SliderEvent on_value_changed_;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_rect_;
  Ref<RectTransform> handle_rect_;
};

}  // namespace engine
