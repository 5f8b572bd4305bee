/*
 * Keeps a clamped value and makes the fill image, the limit marker and the full marker's pop
 * follow it. Direct sets and tween steps both end in Apply, which is told which of the two it
 * serves, since that decides whether a pop restarts. At most one value tween and one pop are held
 * at a time; the old one is killed before another starts.
 */
#include "ui/widgets/value_bar.h"

#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/text_format.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui/ui_shortcuts.h"

namespace riposte {

namespace tw = engine::tween;

void ValueBar::Awake() {
  UiElement::Awake();
  set_firstOption(false);
}

void ValueBar::OnDisable() {
  StopAnimation();
  StopPop();
  UiElement::OnDisable();
}

// The pop is killed without StopPop, so the full marker's object is not touched during
// destruction.
void ValueBar::OnDestroy() {
  StopAnimation();
  if (pop_) pop_->Kill();
  pop_.reset();
  UiElement::OnDestroy();
}

void ValueBar::Setup() {
  if (limitMarker) limitMarker->gameObject()->SetActive(false);
  if (fullMarker) fullMarker->gameObject()->SetActive(false);
  ResetToMinimum();
}

void ValueBar::ResetToMinimum() {
  StopAnimation();
  SetValue(minimum_);
}

void ValueBar::SetValue(float value) { Apply(value, true); }

void ValueBar::Apply(float x, bool direct) {
  const float before = value_;
  value_ = engine::Mathf::Clamp(x, minimum_, maximum_);
  if (limitMarker) {
    // Between the two ends the marker keeps its state: with a range of 0 to 100 it appears at 100,
    // stays while the value falls to 40 and goes at 0. When both ends are equal the second test
    // wins and it is shown.
    if (minimum_ >= value_) limitMarker->gameObject()->SetActive(false);
    if (value_ >= maximum_) limitMarker->gameObject()->SetActive(true);
  }
  if (fillImage) fillImage->set_fillAmount(value_ / maximum_);
  if (value_ >= 100.0f) {
    // Tween steps above 100 let a running pop play on; reaching 100 or a direct set restarts it.
    if (direct || before < 100.0f) StartPop();
  } else {
    StopPop();
  }
}

// The steps run one after another: fade in, grow, hold, shrink, fade out. With the default times
// that takes 0.8 seconds.
void ValueBar::StartPop() {
  if (!fullMarker) return;
  fullMarker->gameObject()->SetActive(true);
  const engine::Ref<engine::Transform> marker = fullMarker->transform();
  marker->set_localScale(engine::Vector3{1.0f, 1.0f, 1.0f} * popSmallScale);
  if (pop_) pop_->Kill();
  auto sequence = tw::DOTween::Sequence();
  sequence->Append(tw::DOFade(fullMarker, popAlphaIn, popFadeTime));
  sequence->Append(tw::DOScale(marker, popLargeScale, popScaleTime));
  sequence->AppendInterval(popHoldTime);
  sequence->Append(tw::DOScale(marker, popSmallScale, popScaleTime));
  sequence->Append(tw::DOFade(fullMarker, popAlphaOut, popFadeTime));
  engine::Ref<ValueBar> self(this);
  sequence->OnComplete([self] {
    if (self) self->pop_.reset();
  });
  pop_ = sequence;
}

void ValueBar::StopPop() {
  if (pop_) pop_->Kill();
  pop_.reset();
  if (fullMarker) fullMarker->gameObject()->SetActive(false);
}

// 30 frames last half a second. A running tween is stopped even when the target equals the present
// value.
void ValueBar::AnimateTo(float target, float frames) {
  StopAnimation();
  const float to = engine::Mathf::Clamp(target, minimum_, maximum_);
  if (to == value_) return;
  const float duration = frames / 60.0f;
  // Going through SetValue makes this a direct change, so at 100 or more the pop restarts.
  if (duration == 0.0f) {
    SetValue(to);
    return;
  }
  engine::Ref<ValueBar> self(this);
  auto tween = tw::DOTween::To([self] { return self ? self->value_ : 0.0f; },
                               [self](float v) {
                                 if (self) self->Apply(v, false);
                               },
                               to, duration);
  tween->SetTarget(self);
  tween->OnComplete([self] {
    if (self) self->value_tween_.reset();
  });
  value_tween_ = tween;
}

// Adds to the value reached so far, not to the target of the stopped tween: 10 added when a tween
// from 0 to 50 stands at 20 gives 30.
void ValueBar::AddValue(float delta) {
  StopAnimation();
  SetValue(value_ + delta);
}

void ValueBar::StopAnimation() {
  if (value_tween_) value_tween_->Kill();
  value_tween_.reset();
}

bool ValueBar::IsAnimating() const { return value_tween_ && value_tween_->IsActive(); }

bool ValueBar::IsPopping() const { return pop_ && pop_->IsActive(); }

std::string ValueBar::DumpState() const {
  return UiElement::DumpState() +
         engine::Format(" value={0} range={1}..{2} fill={3}", value_, minimum_, maximum_,
                        fillImage ? fillImage->fillAmount() : 0.0f);
}

}  // namespace riposte
