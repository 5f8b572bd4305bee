#pragma once
// Three actions a move or a package runs on its fighter: a change of the meter or of the
// special charges, a named sound, and an indicator (a gauge started by its name). Each reads
// the move event's timing and side first, then its own attributes.
#include <string>

#include <pugixml.hpp>

#include "content/fight/move_events.h"

namespace riposte {

class CounterAction : public MoveEvent {
 public:
  // An unknown mode word is logged and reads as the meter (0).
  explicit CounterAction(pugi::xml_node element);
  void Apply(EventTarget& fighter) override { fighter.OnCounterAction(*this); }
  int GetMode() const { return mode_; }
  int GetAmount() const { return amount_; }

  // With the switch on, the actions of both modes change nothing: their amounts read as 0.
  static void SetAmountsOff(bool off);
  static bool AmountsOff();

 private:
  int mode_ = 0;
  int amount_ = 0;
};

class SoundAction : public MoveEvent {
 public:
  explicit SoundAction(pugi::xml_node element);
  void Apply(EventTarget& fighter) override { fighter.PlaySound(soundName_); }
  const std::string& GetSoundName() const { return soundName_; }

 private:
  std::string soundName_;
};

class IndicatorAction : public MoveEvent {
 public:
  explicit IndicatorAction(pugi::xml_node element);
  void Apply(EventTarget& fighter) override { fighter.OnIndicatorAction(*this); }
  int GetValue() const { return value_; }
  const std::string& GetIndicatorName() const { return indicatorName_; }

 private:
  int value_ = 0;
  std::string indicatorName_;
};

}  // namespace riposte
