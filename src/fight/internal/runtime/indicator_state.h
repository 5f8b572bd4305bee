#pragma once
// A fighter's timed HUD gauges (kinds 9, 10, 11, 13, 14) and the pure arithmetic of the hit
// meter. The fighter raises the events; these only compute.
#include <cstdint>

namespace riposte {

struct GaugeSlot {
  float current = 0.0f;
  float target = 1.0f;
  int32_t steps = 0;
};

class IndicatorState {
 public:
  static constexpr int kSlotCount = 5;
  // Slot order: kinds 11, 9, 10, 13, 14.
  static constexpr int kKinds[kSlotCount] = {11, 9, 10, 13, 14};

  IndicatorState();

  static bool IsGaugeKind(int kind) { return SlotOf(kind) >= 0; }
  // -1 for a kind without gauge.
  static int SlotOf(int kind);

  // Null / false for kinds without gauge.
  GaugeSlot* Slot(int kind);
  const GaugeSlot* Slot(int kind) const;
  bool IsActive(int kind) const;
  void SetActive(int kind, bool active);

  // Arms the gauge: active, steps = max(steps, 1); current and target stay. False for other
  // kinds.
  bool Start(int kind, int32_t steps);
  // Stops it with current 0. False for other kinds.
  bool Cancel(int kind);

  // One tick of a running gauge that has not reached its target:
  // current += target / (steps x divisor), capped at target. A step product of 0 or less (or
  // a result that is not a number) jumps to the target. True when the gauge moved (the caller
  // announces it).
  bool Step(int kind, int32_t timeDivisor);
  // Kind 14's own step: runs while active and below target, whatever moved it, and switches
  // itself off on reaching the target.
  bool StepKind14(int32_t timeDivisor);
  // Pressing a gauge kind waits for a full gauge: 9..13 while active and below target, 14
  // while below target whatever its flag.
  bool RefusesPress(int kind) const;

 private:
  bool active_[kSlotCount];
  GaugeSlot slots_[kSlotCount];
};

// One tick's advance of a gauge value; shared by both step forms.
float AdvanceGauge(float current, float target, int32_t steps, int32_t timeDivisor);

struct HitMeterMath {
  // m = ((C x (B x 2^e)) x amount) + meter, then 1 above 1 and 0 at or below 0.
  static float Fill(float meter, float criticalFactor, float blockFactor, float exponent,
                    float amount);
  // meter + x, then 1 above 1 and 0 at or below 0.
  static float Add(float meter, float x);
  // Clamp to 0..1 (a value that is not a number gives 0).
  static float Clamp01(float x);
};

}  // namespace riposte
