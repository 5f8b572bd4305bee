#pragma once
// A collapsible panel: a rectangle whose size along one axis runs between 0 (collapsed) and its
// open size, animated by a tween, dragged by the finger and snapped to the nearer end when the
// finger lifts. Every size change reports a state (0 moving, 1 expanded, 2 collapsed); reaching
// an end raises opened or closed once. An optional backdrop fades with the open fraction.
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class PullDownPanel : public engine::MonoBehaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static constexpr int kMoving = 0;
  static constexpr int kExpanded = 1;
  static constexpr int kCollapsed = 2;
  static constexpr int kVertical = 1;
  static constexpr float kToggleSeconds = 0.3f;

  const char* TypeName() const override { return "PullDownPanel"; }

  engine::Event<> Opened;
  engine::Event<> Closed;
  engine::Event<bool> ExpandedChanged;
  engine::Event<int> StateChanged;
  engine::Event<> DragStarted;

  engine::Ref<engine::Button> handle;
  engine::Ref<engine::Graphic> fadeGraphic;
  float snapThresholdPercent = 10.0f;

  // Takes the axis and the open size (the rectangle's current size on it), then closes at once.
  void SetUp(int axis);
  bool IsExpanded() const { return expanded_; }
  void ClearExpanded() { expanded_ = false; }
  void Expand(float duration);
  void Collapse(float duration);
  // The handle's action: to the other end over 0.3 s, with the pull-down sound.
  void Toggle();
  // The backdrop's action: closes over 0.3 s while auto-collapse is on.
  void RequestClose();
  void SetAutoCollapse(bool on) { auto_collapse_ = on; }
  bool AutoCollapse() const { return auto_collapse_; }
  engine::Ref<engine::Button> Handle() const { return handle; }

  int State() const { return state_; }
  int Axis() const { return axis_; }
  float OpenSize() const { return open_size_; }
  float AlphaDivisor() const { return alpha_divisor_; }
  bool IsDragging() const { return dragging_; }
  // A slide to one end is running (from its start, before its first step).
  bool IsAnimating() const { return tween_ && tween_->IsActive() && !tween_->IsComplete(); }
  float GetSize() const;
  void SetSize(float x);
  void AnimateTo(float target, float duration);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  void OnDisable() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void KillTween();
  void UpdateFade();
  engine::Vector2 LocalPoint(const engine::PointerEventData& data) const;
  engine::RectTransform* Rect() const;

  int state_ = kMoving;
  float open_size_ = 0.0f;
  int axis_ = kVertical;
  float alpha_divisor_ = 1.0f;
  engine::Vector2 anchor_ = engine::Vector2::zero();
  bool expanded_ = false;
  bool dragging_ = false;
  bool auto_collapse_ = false;
  std::shared_ptr<engine::tween::Tweener> tween_;
};

}  // namespace riposte
