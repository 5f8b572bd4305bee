/*
 * Draws gauges that run from 0 to 100 and pulse while they are full and available. Values enter at
 * the panel, which picks a side; the side picks one of its two gauges by kind, and the gauge
 * redraws through Refresh. Refresh compares the new full state with was_full_ and starts or stops
 * the Pulse routine on a change, so a change to value_ or available_ has to be followed by
 * Refresh.
 */
#include "ui/internal/widgets/fight_gauge.h"

#include <cmath>

#include "foundation/job_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/text_format.h"
#include "platform/engine/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"

namespace riposte {

using engine::Mathf;

namespace {

// Eases along 3t^2 - 2t^3, flat at both ends, with input clamped to 0 to 1. An input of 0.25 gives
// 0.1875 - 0.03125 = 0.15625.
float Smooth(float u) {
  const float t = Mathf::Clamp01(u);
  return 3.0f * t * t - 2.0f * t * t * t;
}

void SetAlpha(const engine::Ref<engine::Graphic>& g, float alpha) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = alpha;
  g->set_color(c);
}

}  // namespace

// Builds the flash image, a twin of fullLook under the same parent, which Pulse grows and fades.
// Without fullLook there is no flash_, so its later uses test for null.
void FightGauge::Awake() {
  if (!fullLook) return;
  // The copy is made here rather than from a prefab: the look may be built in code.
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(
      fullLook->gameObject()->name() + " flash", fullLook->transform()->parent());
  auto image = object->AddComponent<engine::Image>();
  image->set_color(fullLook->color());
  if (auto* look = dynamic_cast<engine::Image*>(fullLook.get())) image->set_sprite(look->sprite());
  auto* from = dynamic_cast<engine::RectTransform*>(fullLook->transform().get());
  auto* to = dynamic_cast<engine::RectTransform*>(object->transform().get());
  if (from && to) {
    to->set_anchorMin(from->anchorMin());
    to->set_anchorMax(from->anchorMax());
    to->set_pivot(from->pivot());
    to->set_sizeDelta(from->sizeDelta());
    to->set_localPosition(from->localPosition());
  }
  flash_ = image;
  object->SetActive(false);
}

void FightGauge::OnDisable() { StopPulse(); }

// The handle is cleared even when there is no runner, because Refresh starts a new pulse only
// while pulse_ is empty.
void FightGauge::StopPulse() {
  if (pulse_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(pulse_);
  }
  pulse_ = engine::Routine();
}

void FightGauge::SetValue(float value) {
  const float x = Mathf::Clamp(value, 0.0f, 100.0f);
  // Negated so that a NaN difference also returns here and leaves value_ unchanged.
  if (!(Mathf::Abs(x - value_) > Mathf::Epsilon)) return;
  value_ = x;
  Refresh();
}

void FightGauge::SetAvailable(bool on) {
  available_ = on;
  if (lockedOverlay) lockedOverlay->SetActive(!on);
  Refresh();
}

// Looks at the value alone, whereas the full look in Refresh also needs available_.
bool FightGauge::IsFull() const { return Mathf::Abs(100.0f - value_) < Mathf::Epsilon; }

void FightGauge::Press() {
  if (available_) pressed_.Invoke(eventArgument);
}

void FightGauge::Release() {
  if (available_) released_.Invoke(eventArgument);
}

void FightGauge::Refresh() {
  // A full gauge covers three quarters of the image: 100 gives 0.75 and 50 gives 0.375.
  if (fillImage) fillImage->set_fillAmount(value_ * 0.75f * 0.01f);
  const bool full = Mathf::Abs(value_ - 100.0f) < Mathf::Epsilon && available_;
  if (normalLook) normalLook->gameObject()->SetActive(!full);
  if (fullLook) fullLook->gameObject()->SetActive(full);
  if (full && !was_full_) {
    pulse_time_ = 0.0f;
    if (flash_) flash_->gameObject()->SetActive(true);
    if (isActiveAndEnabled() && !pulse_) {
      if (auto runner = JobRunner::Instance()) pulse_ = runner->Add(Pulse());
    }
  } else if (!full && was_full_) {
    // Tweens already on this transform are killed first so that they do not compete with the
    // return to normal size.
    engine::tween::DOTween::Kill(transform());
    engine::tween::DOScale(transform(), engine::Vector3{1.0f, 1.0f, 0.0f}, kShrinkSeconds);
    if (flash_) flash_->gameObject()->SetActive(false);
    if (fillImage) fillImage->set_color(restColor);
    StopPulse();
  }
  // Written last, since the branches above need the previous state.
  was_full_ = full;
}

// Loops until StopPulse removes it. The waves follow the time since the start, while pulse_time_
// drives the ease-in and the flash at six times real speed.
engine::Routine FightGauge::Pulse() {
  const float start = engine::Time::time();
  while (true) {
    const float t = engine::Time::time() - start;
    if (available_) {
      if (was_full_) {
        if (fullLook) {
          SetAlpha(fullLook,
                   (1.0f - Mathf::Abs(0.5f * Mathf::Sin(8.0f * t + pulsePhase + 0.5f) + 0.5f)) *
                           0.8f +
                       0.2f);
        }
        // b swings between 0.9 and 1. Smooth brings it in from scale 1 and has full effect at
        // pulse_time_ 2, about a third of a second, so the pulse starts without a jump.
        const float b = (1.0f - Mathf::Abs(Mathf::Sin(4.0f * t + pulsePhase))) * 0.1f + 0.9f;
        const float s = 1.0f + (b - 1.0f) * Smooth(pulse_time_ * 0.5f);
        transform()->set_localScale({s, s, 0.0f});
        if (fillImage) {
          fillImage->set_color(engine::Color::Lerp(
              pulseColor, restColor, 0.5f * Mathf::Sin(8.0f * t + pulsePhase) + 0.5f));
        }
      }
      if (flash_ && flash_->isActiveAndEnabled()) {
        const float d = pulse_time_ / kFlashLength;
        if (d >= 1.0f) {
          flash_->gameObject()->SetActive(false);
        } else {
          SetAlpha(flash_, 1.0f + (0.0f - 1.0f) * Smooth(d));
          const float own = transform()->localScale().x;
          // The flash grows from one to three times its size with the gauge's own scale divided
          // out: when Smooth(d) is 0.5 and own is 0.9, f is 2 / 0.9 = 2.22. A zero scale counts as
          // 1 to avoid dividing by zero.
          const float f = (1.0f + 2.0f * Smooth(d)) / (own == 0.0f ? 1.0f : own);
          flash_->transform()->set_localScale({f, f, 0.0f});
        }
      }
    }
    pulse_time_ += engine::Time::smoothDeltaTime() * 6.0f;
    co_yield nullptr;
  }
}

std::string FightGauge::DumpState() const {
  return engine::Format("gauge value={0} full={1} available={2}", value_, IsFull() ? 1 : 0,
                        available_ ? 1 : 0);
}

void FightGaugeSide::Init() {
  slot = ControllerSlots::Current().Find(bindingId);
  if (first) first->SetValue(0.0f);
  if (second) second->SetValue(0.0f);
  if (holderBehaviour) holderBehaviour->set_enabled(false);
}

void FightGaugeSide::SetActive(bool secondOn, bool firstOn) {
  if (second) second->gameObject()->SetActive(secondOn);
  if (first) first->gameObject()->SetActive(firstOn);
}

void FightGaugeSide::SetAvailable(bool on) {
  if (second) second->SetAvailable(on);
  if (holder) holder->SetActive(on);
}

bool FightGaugeSide::IsAvailable() const { return second && second->IsAvailable(); }

// Kind 14 feeds second and kind 12 feeds first; other kinds are ignored. holderBehaviour follows
// whether second is full, but keeps its last setting while second is inactive.
void FightGaugeSide::OnGaugeValue(int32_t kind, float value) {
  if (kind == 14) {
    if (!second) return;
    second->SetValue(value);
    if (second->isActiveAndEnabled() && holderBehaviour) {
      holderBehaviour->set_enabled(second->IsFull());
    }
  } else if (kind == 12) {
    if (first) first->SetValue(value);
  }
}

}  // namespace riposte

namespace riposte {

void FightGaugePanel::OnShown() {
  PopupBase::OnShown();
  instance_ = engine::Ref<FightGaugePanel>(this);
  if (side0) side0->Init();
  if (side1) side1->Init();
}

void FightGaugePanel::OnHidden() {
  PopupBase::OnHidden();
  // Cleared only if it still points here, so hiding an old panel does not drop one shown after it.
  if (instance_.get() == this) instance_ = nullptr;
}

void FightGaugePanel::SetSideActive(int32_t side, bool panelOn, bool secondOn, bool firstOn) {
  const engine::Ref<FightGaugeSide>& s = Side(side);
  if (!s) return;
  s->gameObject()->SetActive(panelOn);
  s->SetActive(secondOn, firstOn);
}

void FightGaugePanel::OnGaugeValue(int32_t side, int32_t kind, float value) {
  if (side == -1) return;
  if (const engine::Ref<FightGaugeSide>& s = Side(side)) s->OnGaugeValue(kind, value);
}

void FightGaugePanel::SetSideAvailable(int32_t side, bool on) {
  if (const engine::Ref<FightGaugeSide>& s = Side(side)) s->SetAvailable(on);
}

bool FightGaugePanel::IsSideAvailable(int32_t side) const {
  const engine::Ref<FightGaugeSide>& s = Side(side);
  return s && s->IsAvailable();
}

}  // namespace riposte
