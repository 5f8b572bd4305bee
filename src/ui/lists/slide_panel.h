#pragma once
// Moves one rectangle up and down between its shown place (anchored y 0) and its hidden place
// (anchored y 1200) with a short tween whose length follows the distance left, and says when
// a move has finished. A move back while one runs starts from where it is; a panel left resting
// between the two places (SetY, StopTween) takes neither move until it is snapped.
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class SlidePanel : public engine::MonoBehaviour {
 public:
  static constexpr float kShownY = 0.0f;
  static constexpr float kHiddenY = 1200.0f;
  static constexpr float kFullDuration = 0.5f;
  // Moves this short or shorter finish at once.
  static constexpr float kMinDuration = 0.05f;
  static constexpr float kNear = 1.0f;

  SlidePanel();

  engine::Event<> Shown;
  engine::Event<> Hidden;

  // Remembers the list the panel belongs to and moves the content's rectangle.
  void Bind(const engine::Ref<engine::Component>& listPanel, const engine::Ref<engine::Component>& content);
  engine::Ref<engine::Component> ListPanel() const { return list_panel_; }
  engine::Ref<engine::RectTransform> Target() const { return target_; }

  float GetY() const;
  void SetY(float y);
  bool IsTweening() const;
  bool IsShown() const;
  bool IsHidden() const;
  bool IsShowing() const { return IsTweening() && direction_ == 1; }
  bool IsHiding() const { return IsTweening() && direction_ == 0; }
  // False when the panel is neither hidden nor hiding (or shown nor showing).
  bool Show();
  bool Hide();
  void SnapShown();
  void SnapHidden();
  void StopTween();
  // The seconds a move from the current place to y takes (0: at once).
  float DurationTo(float y) const;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Move(int direction, float targetY);
  void Finish(int direction);
  void Kill();

  engine::Ref<engine::RectTransform> target_;
  engine::Ref<engine::Component> list_panel_;
  std::shared_ptr<engine::tween::Sequence> sequence_;
  int direction_ = 0;
};

}  // namespace riposte
