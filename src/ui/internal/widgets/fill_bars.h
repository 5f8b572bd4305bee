#pragma once
// Progress bars: a value between a minimum and a maximum, set at once or tweened (default ease)
// with a completion callback; subclasses draw it by an image's fill, by a second image that
// jumps ahead, by the width of a fill rectangle, or by step index.
//
// A tween that is replaced by the next SetValue, or stopped, still calls its callback once: a
// caller waiting for it is never left waiting.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/rect.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class ResolutionImage;

class FillBar : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void()>;

  virtual float GetMinimum() const { return minimum_; }
  virtual void SetMinimum(float v);
  virtual float GetMaximum() const { return maximum_; }
  virtual void SetMaximum(float v);
  virtual float GetValue() const { return value_; }
  virtual void SetValueNow(float v) { SetValue(v, 0.0f, nullptr); }
  virtual bool IsAnimating() const { return tween_ != nullptr; }
  virtual void Refresh() = 0;
  virtual void SetRange(float minimum, float maximum);
  virtual void SetValue(float value, float duration, Callback done);
  void StopTween();
  float Normalized() const { return (value_ - minimum_) / (maximum_ - minimum_); }
  engine::Ref<engine::RectTransform> GetRect() const;
  // The stored value itself (the step bar's getter answers a step index).
  float RawValue() const { return value_; }

  void OnDestroy() override;
  std::string DumpState() const override;

 protected:
  float minimum_ = 0.0f;
  float maximum_ = 1.0f;
  float value_ = 0.0f;

 private:
  void EndTween(bool callCallback);

  std::shared_ptr<engine::tween::Tween> tween_;
  Callback pending_;
};

class ImageFillBar : public FillBar {
 public:
  engine::Ref<engine::Image> fillImage;
  virtual void Init();
  void Refresh() override;
};

class DualFillBar : public ImageFillBar {
 public:
  engine::Ref<engine::Image> secondImage;
  void Init() override;
  void SetValue(float value, float duration, Callback done) override;
};

class WidthFillBar : public FillBar {
 public:
  engine::Ref<engine::RectTransform> fillRect;
  // The background's rectangle (its image is the bar's icon).
  engine::Ref<engine::RectTransform> background;
  void Init();
  void Refresh() override;
  // The resolution image on the background's object, or none.
  engine::Ref<ResolutionImage> BackgroundImage() const;
  // A new sprite path for the background image.
  void SetIcon(const std::string& spritePath);
  const engine::Rect& FullRect() const { return full_; }

 private:
  engine::Rect full_;
};

class StepFillBar : public ImageFillBar {
 public:
  void Init() override;
  void SetSteps(std::vector<int32_t> steps);
  const std::vector<int32_t>& GetSteps() const { return steps_; }
  // The requested value is a step index, truncated and clamped to the steps.
  void SetValue(float value, float duration, Callback done) override;
  // The index of the first step equal to the value, or -1.
  float GetValue() const override;

 private:
  std::vector<int32_t> steps_;
};

}  // namespace riposte
