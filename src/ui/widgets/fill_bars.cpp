/*
 * Bars that hold a value within a range and draw it as an image fill or a width. SetValue either
 * applies the value at once or tweens value_ towards it, and the derived bars draw each step in
 * Refresh. Replacing a tween, stopping it or destroying the bar goes through EndTween, which also
 * runs the waiting callback.
 */
#include "ui/internal/widgets/fill_bars.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mathf.h"
#include "platform/engine/text_format.h"
#include "platform/tween/dotween.h"
#include "ui/images/resolution_image.h"

namespace riposte {

namespace tw = engine::tween;

void FillBar::SetMinimum(float v) {
  minimum_ = v;
  Refresh();
}

void FillBar::SetMaximum(float v) {
  maximum_ = v;
  Refresh();
}

void FillBar::SetRange(float minimum, float maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  value_ = engine::Mathf::Clamp(value_, minimum_, GetMaximum());
  Refresh();
}

// Both members are emptied before the callback runs, so a callback that calls SetValue can store a
// new tween without this call wiping it. The local pointer keeps the old tween alive to the end,
// even when its own OnComplete leads here.
void FillBar::EndTween(bool callCallback) {
  std::shared_ptr<tw::Tween> tween = std::move(tween_);
  tween_.reset();
  Callback pending = std::move(pending_);
  pending_ = nullptr;
  if (tween) tween->Kill();
  if (callCallback && pending) pending();
}

void FillBar::StopTween() { EndTween(true); }

void FillBar::SetValue(float value, float duration, Callback done) {
  // Compared before clamping. An equal value returns without calling done or touching a running
  // tween.
  if (value == value_) return;
  EndTween(true);
  const float target = engine::Mathf::Clamp(value, minimum_, maximum_);
  if (duration > 0.0f) {
    pending_ = std::move(done);
    engine::Ref<FillBar> self(this);
    auto tween = tw::DOTween::To(
        [self] { return self ? self->value_ : 0.0f; },
        [self](float v) {
          if (!self) return;
          self->value_ = v;
          self->Refresh();
        },
        target, duration);
    tween->SetTarget(self);
    tween->OnComplete([self] {
      if (self) self->EndTween(true);
    });
    tween_ = tween;
    return;
  }
  value_ = target;
  Refresh();
  if (done) done();
}

engine::Ref<engine::RectTransform> FillBar::GetRect() const {
  return dynamic_cast<engine::RectTransform*>(transform().get());
}

void FillBar::OnDestroy() {
  // Destroyed with a tween running: its caller still hears the end.
  EndTween(true);
}

std::string FillBar::DumpState() const {
  return engine::Format("value={0} range={1}..{2}", value_, minimum_, maximum_);
}

void ImageFillBar::Init() {
  if (!fillImage) return;
  fillImage->set_type(engine::Image::Type::Filled);
  fillImage->set_fillMethod(engine::Image::FillMethod::Horizontal);
  fillImage->set_fillAmount(0.0f);
}

void ImageFillBar::Refresh() {
  if (fillImage) fillImage->set_fillAmount(Normalized());
}

void DualFillBar::Init() {
  ImageFillBar::Init();
  if (!secondImage) return;
  secondImage->set_type(engine::Image::Type::Filled);
  secondImage->set_fillMethod(engine::Image::FillMethod::Horizontal);
}

void DualFillBar::SetValue(float value, float duration, Callback done) {
  // This image jumps to the target while the base class moves fillImage over the duration. In a
  // range of 0 to 200, a value of 50 gives 0.25.
  if (secondImage) secondImage->set_fillAmount((value - minimum_) / (maximum_ - minimum_));
  ImageFillBar::SetValue(value, duration, std::move(done));
}

// Leaves the range equal to the background's width, so values are widths: on a background 240
// wide, a value of 60 gives a fraction of 0.25 and a bar 60 wide.
void WidthFillBar::Init() {
  full_ = background ? background->rect() : engine::Rect();
  if (fillRect) fillRect->set_sizeDelta({0.0f, full_.height});
  FillBar::SetValue(0.0f, 0.0f, nullptr);
  FillBar::SetRange(0.0f, full_.width);
}

void WidthFillBar::Refresh() {
  if (!fillRect) return;
  const float span = maximum_ - minimum_;
  const float fraction = span == 0.0f ? 0.0f : (value_ - minimum_) / span;
  fillRect->set_sizeDelta({full_.width * fraction, full_.height});
}

engine::Ref<ResolutionImage> WidthFillBar::BackgroundImage() const {
  if (!background) return nullptr;
  return background->gameObject()->GetComponent<ResolutionImage>();
}

void WidthFillBar::SetIcon(const std::string& spritePath) {
  if (engine::Ref<ResolutionImage> image = BackgroundImage()) image->SetPath(spritePath);
}

void StepFillBar::Init() {
  ImageFillBar::Init();
  SetRange(0.0f, 100.0f);
}

void StepFillBar::SetSteps(std::vector<int32_t> steps) {
  steps_ = std::move(steps);
  SetValueNow(0.0f);
}

// The value is an index into steps_, cut to a whole number and held inside the list; NaN counts as
// 0 because it has no valid cast to an index. With steps 0, 30 and 100, an input of 1.9 picks 30
// and 7 picks 100.
void StepFillBar::SetValue(float value, float duration, Callback done) {
  float target = 0.0f;
  if (!steps_.empty()) {
    const float t = std::trunc(value);
    const auto last = static_cast<float>(steps_.size() - 1);
    const float clamped = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, last);
    target = static_cast<float>(steps_[static_cast<size_t>(clamped)]);
  }
  ImageFillBar::SetValue(target, duration, std::move(done));
}

// Turns the value back into the index of the first equal step. Between steps, as during a tween,
// the result is -1.
float StepFillBar::GetValue() const {
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (static_cast<float>(steps_[i]) == value_) return static_cast<float>(i);
  }
  return -1.0f;
}

}  // namespace riposte
