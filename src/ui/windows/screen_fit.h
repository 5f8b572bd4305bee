#pragma once
// Keeps the interface inside the 16:9 band on wider screens: two side bars over the extra
// width, the canvas's other children inset by the same margin, the main camera's background
// in the bar colour, and a Changed event after each refit. At 16:9 or narrower the bars are
// hidden and nothing else changes. A child of a canvas.
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class ScreenFit : public engine::MonoBehaviour {
 public:
  static constexpr float kRatio16x9 = 1.7777778f;
  static constexpr float kReferenceWidth = 2730.6667f;
  static constexpr float kBarX = 1364.0f;
  static constexpr float kExtraBarWidth = 100.0f;
  static constexpr float kChangeThreshold = 0.1f;

  static bool IsWiderThan16x9();
  static float ClampWidth(float width, float height);
  static float Margin(const engine::RectTransform* rect);
  static void Inset(engine::RectTransform* rect, float margin);
  // Insets the rect by the margin of its root when the screen is wider than 16:9.
  static void Apply(engine::RectTransform* rect);
  static engine::Event<>& Changed();
  static engine::Color BackgroundColor();

  void SetBars(const engine::Ref<engine::GameObject>& left, const engine::Ref<engine::GameObject>& right) {
    left_bar_ = left;
    right_bar_ = right;
  }
  engine::Ref<engine::GameObject> leftBar() const { return left_bar_; }
  engine::Ref<engine::GameObject> rightBar() const { return right_bar_; }

  // The refit.
  void SetupCamera();

  void Start() override;
  void Update() override;
  std::string DumpState() const override;

  static void ResetForTests();

 private:
  engine::RectTransform* ParentRect() const;

  engine::Ref<engine::GameObject> left_bar_;
  engine::Ref<engine::GameObject> right_bar_;
  bool refit_pending_ = false;
  engine::Vector2 last_size_ = engine::Vector2::zero();
};

}  // namespace riposte
