#pragma once
// Entries of the game data that listen to fight events and answer whether their condition is
// met, and the choice entry that picks one of its entries at random within the player's level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/config/fight_modifier.h"

namespace riposte {

class SeededRandom;

// An entry for one side (1 the player, 2 the opponent) with a done flag; listens to type 10.
class SideEntry : public SidedFightModifier {
 public:
  SideEntry(pugi::xml_node element, int value, int kind);

  bool IsDone() const { return done_; }
  // True when the flag changed.
  bool SetDone(bool flag);
  void SwapSide();
  // The set-up's integer value passed on to the value test.
  bool Evaluate(int setupValue) { return TestValue(setupValue); }
  FightModifierPtr Clone() const override;

 protected:
  virtual bool TestValue(int) { return false; }

 private:
  bool done_ = false;
};

// Done while the event's second amount is below the threshold (kind 16; types 10, 11).
class ThresholdEntryA : public SideEntry {
 public:
  ThresholdEntryA(pugi::xml_node element, int value);
  void Load(pugi::xml_node element) override;
  bool Check(const FightEvent& event) override;
  FightModifierPtr Clone() const override;
  int GetThreshold() const { return threshold_; }

 protected:
  ThresholdEntryA(pugi::xml_node element, int value, int kind);
  int threshold_ = 0;
};

// The same over the event's first amount; the threshold is a rank word (kind 13; types 10, 8).
class ThresholdEntryB : public ThresholdEntryA {
 public:
  ThresholdEntryB(pugi::xml_node element, int value);
  void Load(pugi::xml_node element) override;
  bool Check(const FightEvent& event) override;
  FightModifierPtr Clone() const override;
};

// Counts type-1 events up to a target; type 5 starts the count again (kind 9).
class EventCountModifier : public SidedFightModifier {
 public:
  EventCountModifier(pugi::xml_node element, int value);
  void Load(pugi::xml_node element) override;
  bool Check(const FightEvent& event) override;
  FightModifierPtr Clone() const override;
  float GetCount() const { return count_; }
  float GetTarget() const { return target_; }
  float GetThreshold() const { return target_; }
  float GetSecondNumber() const { return secondNumber_; }
  // Read by the fight tracker for a value of its own.
  float GetAmount() const { return secondNumber_; }
  bool GetRequireUnflagged() const { return ignoreFlagged_; }

 private:
  float count_ = 0.0f;
  float target_ = 0.0f;
  float secondNumber_ = 0.0f;
  bool ignoreFlagged_ = false;
};

// Always for the player (kind 17; type 9).
class EventResultModifier : public SidedFightModifier {
 public:
  EventResultModifier(pugi::xml_node element, int value);
  FightModifierPtr Clone() const override;
};

// Kind 36: a named profile value the player should have reached; both sides, event 12.
class NamedValueRequirement : public SidedFightModifier {
 public:
  explicit NamedValueRequirement(pugi::xml_node element);
  // The base load, the value's name and its minimum (never below 0).
  void Load(pugi::xml_node element) override;
  FightModifierPtr Clone() const override;
  const std::string& GetName() const { return name_; }
  int32_t GetMinimum() const { return minimum_; }

 private:
  std::string name_;
  int32_t minimum_ = 0;
};

// A name (kind 23).
class NamedEntry : public FightModifier {
 public:
  explicit NamedEntry(pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  const std::string& GetName() const { return name_; }
  FightModifierPtr Clone() const override;

 private:
  std::string name_;
};

// Holds other entries and picks one of those within the player's level range (kind 21).
class ChoiceEntry : public FightModifier {
 public:
  explicit ChoiceEntry(pugi::xml_node element);
  void Load(pugi::xml_node element) override;
  // From the engine's generator, or from the one given (a series draws from its seeds).
  void Pick(SeededRandom* generator = nullptr);
  void Reset();
  void SetEnabled(bool flag) override;
  // Mode 2 answers every outcome; mode 1 only the player's win.
  bool AnswerOutcome(int winnerSide) override;
  FightModifierPtr Clone() const override;

  const FightModifierPtr& GetChosen() const { return chosen_; }
  int GetOutcomeMode() const { return outcomeMode_; }
  const std::vector<FightModifierPtr>& GetSources() const { return sources_; }
  const std::vector<FightModifierPtr>& GetPool() const { return pool_; }

 private:
  std::vector<FightModifierPtr> sources_;
  std::vector<FightModifierPtr> pool_;
  std::vector<FightModifierPtr> used_;
  FightModifierPtr chosen_;
  bool noRepeat_ = false;
  int outcomeMode_ = 0;
};

// Earlier names.
using EventCountEntry = EventCountModifier;
using PlayerSideEntry = EventResultModifier;
using CategoryEntry = NamedValueRequirement;
using GroupModifier = ChoiceEntry;

}  // namespace riposte
