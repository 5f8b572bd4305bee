#pragma once
// The game's scroll view: the engine's scroll view with a switch that turns dragging off
// while the wheel and everything else keep working, a factor on the pointer's movement while
// dragging, a flexible width a parent layout group can use, and a fourth movement type
// (kFree) that keeps the content inside while dragging but leaves it alone after the drag, for
// owners that place the content themselves.
#include "platform/ui/scroll_rect.h"

namespace riposte {

class FlexScrollRect : public engine::ScrollRect {
 public:
  // Clamped while dragging, unclamped wheel, no motion of its own after the drag.
  static constexpr MovementType kFree = static_cast<MovementType>(3);

  FlexScrollRect() { clamp_shrunk_content_ = false; }

  bool DragEnabled() const { return drag_enabled_; }
  void SetDragEnabled(bool on) { drag_enabled_ = on; }
  float DragFactor() const { return drag_factor_; }
  void SetDragFactor(float factor) { drag_factor_ = factor; }
  float FlexibleWidth() const { return flexible_width_; }
  void SetFlexibleWidth(float width) { flexible_width_ = width; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnScroll(engine::PointerEventData& data) override;
  void LateUpdate() override;
  void OnEnable() override;
  float flexibleWidth() const override { return flexible_width_; }

 private:
  bool drag_enabled_ = true;
  float drag_factor_ = 1.0f;
  float flexible_width_ = -1.0f;
};

}  // namespace riposte
