#pragma once
// An equipment item with a light cycle (kind 6): after a start delay its intensity rises from 0
// to 255, holds, falls back to 0 and starts again, one step per fight tick.
#include "content/config/fight_modifier.h"

namespace riposte {

struct BlinkTiming {
  int fadeInEnd = 0;
  int holdEnd = 0;
  int fadeOutEnd = 0;
  int start = 0;

  // One tick of the cycle from `counter` ticks in: wait (back to 0 while not running), fade in
  // by the in rate, hold at 255, fade out by the out rate, then the cycle ends and starts over.
  struct Step {
    int counter = 0;
    float value = 0.0f;
    bool shown = false;  // past the wait and not yet ended
    bool ended = false;
  };
  Step Next(int counter, bool running, float inRate, float outRate) const;
};

class BlinkingItemDef : public SidedFightModifier {
 public:
  BlinkingItemDef(pugi::xml_node element, int value);
  void Load(pugi::xml_node element) override;
  void Reset();
  float GetIntensity() const { return intensity_; }
  const BlinkTiming& GetTiming() const { return timing_; }
  int GetCounter() const { return counter_; }
  bool IsRunning() const { return running_; }
  void SetEnabled(bool flag) override;
  void Disable() { SetActive(false); }
  void Enable() { SetActive(true); }
  FightModifierPtr Clone() const override;
  std::shared_ptr<BlinkingItemDef> CreateCopy() const;
  // Always true.
  bool Tick();

 private:
  BlinkTiming timing_;
  bool running_ = false;
  int counter_ = 0;
  float intensity_ = 0.0f;
  float fadeInRate_ = 0.0f;
  float fadeOutRate_ = 0.0f;
  int blinkMode_ = 3;
};

}  // namespace riposte
