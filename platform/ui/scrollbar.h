#pragma once
// Scrollbar: a handle of `size` (0..1 of the bar) at `value` (0..1), dragged along the bar.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/unity_event.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  class ScrollEvent : public UnityEvent<float> {};

  Scrollbar() = default;

  // Clamped to 0..1 and, with more than one step, to the nearest step; onValueChanged when
  // it changes.
  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void set_size(float s);
  int numberOfSteps() const { return steps_; }
  void set_numberOfSteps(int n);
  Direction direction() const { return direction_; }
  void set_direction(Direction d);
  Ref<RectTransform> handleRect() const { return handle_rect_; }
  void set_handleRect(const Ref<RectTransform>& r);
  ScrollEvent& onValueChanged() { return on_value_changed_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  std::string DumpState() const override;

 protected:
  virtual void Set(float value, bool sendCallback);
  // The handle's anchors: from value x (1 - size) to that + size along the bar's axis.
  void UpdateVisuals();

 private:
  int axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }
  float Stepped(float v) const;
  void UpdateDrag(const PointerEventData& eventData);

  float value_ = 0.0f;
  float size_ = 0.2f;
  int steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> handle_rect_;
  ScrollEvent on_value_changed_;
  Vector2 drag_offset_;
};

}  // namespace engine
