/*
 * Keeps one gauge per indicator kind and fills it step by step, and does the clamped arithmetic of
 * the hit meter. Callers pass a kind, SlotOf turns it into the index that active_ and slots_
 * share, and an unknown kind changes nothing. Start, Step and Cancel run a gauge, while kind 14
 * starts out active and has a step of its own.
 */
#include "fight/internal/runtime/indicator_state.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mathf.h"

namespace riposte {

IndicatorState::IndicatorState() {
  for (int i = 0; i < kSlotCount; ++i) active_[i] = false;
  // Kind 14 must be in kKinds: here and in StepKind14 the index is used without a test for -1.
  const int k14 = SlotOf(14);
  active_[k14] = true;
  slots_[k14].steps = 500;
}

int IndicatorState::SlotOf(int kind) {
  for (int i = 0; i < kSlotCount; ++i)
    if (kKinds[i] == kind) return i;
  return -1;
}

GaugeSlot* IndicatorState::Slot(int kind) {
  const int i = SlotOf(kind);
  return i < 0 ? nullptr : &slots_[i];
}

const GaugeSlot* IndicatorState::Slot(int kind) const {
  const int i = SlotOf(kind);
  return i < 0 ? nullptr : &slots_[i];
}

bool IndicatorState::IsActive(int kind) const {
  const int i = SlotOf(kind);
  return i >= 0 && active_[i];
}

void IndicatorState::SetActive(int kind, bool active) {
  const int i = SlotOf(kind);
  if (i >= 0) active_[i] = active;
}

bool IndicatorState::Start(int kind, int32_t steps) {
  const int i = SlotOf(kind);
  if (i < 0) return false;
  active_[i] = true;
  slots_[i].steps = std::max(steps, 1);
  return true;
}

bool IndicatorState::Cancel(int kind) {
  const int i = SlotOf(kind);
  if (i < 0) return false;
  active_[i] = false;
  slots_[i].current = 0.0f;
  return true;
}

// The increment depends on target, not on the distance left, so the fill is linear: target 1, 4
// steps and divisor 1 add 0.25 a call. A product of 0 or less fills the gauge at once.
float AdvanceGauge(float current, float target, int32_t steps, int32_t timeDivisor) {
  // The product is an integer (wrapping, as the game's ints do); the division is in float.
  const int32_t product = steps * timeDivisor;
  if (product <= 0) return target;
  const float next = current + target / static_cast<float>(product);
  if (std::isnan(next)) return target;
  return next;
}

bool IndicatorState::Step(int kind, int32_t timeDivisor) {
  const int i = SlotOf(kind);
  if (i < 0 || !active_[i]) return false;
  GaugeSlot& s = slots_[i];
  if (s.current == s.target) return false;
  s.current = AdvanceGauge(s.current, s.target, s.steps, timeDivisor);
  if (s.current > s.target) s.current = s.target;
  return true;
}

bool IndicatorState::StepKind14(int32_t timeDivisor) {
  const int i = SlotOf(14);
  GaugeSlot& s = slots_[i];
  if (!active_[i] || !(s.current < s.target)) return false;
  s.current = std::min(AdvanceGauge(s.current, s.target, s.steps, timeDivisor), s.target);
  // A full gauge of this kind switches itself off, whereas Step leaves the active flag set.
  if (s.current >= s.target) active_[i] = false;
  return true;
}

bool IndicatorState::RefusesPress(int kind) const {
  const int i = SlotOf(kind);
  if (i < 0) return false;
  const GaugeSlot& s = slots_[i];
  // Kind 14 is judged by its fill alone; its active flag plays no part.
  if (kind == 14) return s.current < s.target;
  return active_[i] && s.current < s.target;
}

float HitMeterMath::Clamp01(float x) {
  if (std::isnan(x)) return 0.0f;
  return std::clamp(x, 0.0f, 1.0f);
}

float HitMeterMath::Fill(float meter, float criticalFactor, float blockFactor, float exponent,
                         float amount) {
  const float m =
      ((criticalFactor * (blockFactor * engine::Mathf::Pow(2.0f, exponent))) * amount) + meter;
  if (m > 1.0f) return 1.0f;
  if (m <= 0.0f) return 0.0f;
  // NaN fails both comparisons above, so it arrives here and the old meter is kept.
  if (std::isnan(m)) return meter;
  return m;
}

float HitMeterMath::Add(float meter, float x) {
  const float m = meter + x;
  if (m > 1.0f) return 1.0f;
  if (m <= 0.0f) return 0.0f;
  if (std::isnan(m)) return meter;
  return m;
}

}  // namespace riposte
