#pragma once
// The pressable gauge of the fight HUD: a value between a minimum and a maximum shown by an
// image's fill amount, a limit marker shown at the maximum and hidden at the minimum, and a pop
// of a full marker when the value reaches 100. Changes may be tweened (default ease).
#include <memory>

#include "platform/engine/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

class ValueBar : public UiElement {
 public:
  ValueBar() = default;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Markers hidden, value at the minimum.
  void Setup();
  void ResetToMinimum();
  // Clamps; markers and fill follow; the pop restarts when the value reaches 100 from below
  // or is set directly at 100 or more, and stops below 100.
  void SetValue(float value);
  // Over frames / 60 seconds; 0 frames sets at once.
  void AnimateTo(float target, float frames);
  void AddValue(float delta);
  void StopAnimation();

  float GetMinimum() const { return minimum_; }
  float GetMaximum() const { return maximum_; }
  float GetValue() const { return value_; }
  void SetRange(float minimum, float maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  bool IsAnimating() const;
  bool IsPopping() const;

  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Component> limitMarker;
  engine::Ref<engine::Graphic> fullMarker;
  float popSmallScale = 0.84f;
  float popLargeScale = 1.13f;
  float popScaleTime = 0.3f;
  float popHoldTime = 0.2f;
  float popAlphaIn = 1.0f;
  float popAlphaOut = 0.0f;
  float popFadeTime = 0.0f;

  std::string DumpState() const override;

 private:
  void Apply(float value, bool direct);
  void StartPop();
  void StopPop();

  float minimum_ = 0.0f;
  float maximum_ = 100.0f;
  float value_ = 0.0f;
  std::shared_ptr<engine::tween::Tween> value_tween_;
  std::shared_ptr<engine::tween::Sequence> pop_;
};

}  // namespace riposte
