#pragma once
// Sections of the master configuration read for the fight: the grade table of the fight HUD,
// body tuning, the list layout and critical tuning. Each section object is one static instance;
// the game rules' slots forward to it.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"

namespace riposte {

struct Grade {
  std::string name;
  float factor = 0.0f;
  std::string iconPath;
  std::string secondText;
};
// The entry name the fight presentation reads the list by.
using ConfigTextEntry = Grade;

class GradeTable {
 public:
  static GradeTable& Instance();
  // Missing factor attributes and an empty list are logged; the load goes on.
  void Load(pugi::xml_node section);
  const Grade* GetGrade(int index) const;
  float GetFactor(int index) const;
  float GetBaseFactor() const { return baseFactor_; }
  float GetDecayBase() const { return decayBase_; }
  float GetThirdFactor() const { return thirdFactor_; }
  const std::vector<Grade>& GetGrades() const { return grades_; }
  void Reset() { *this = GradeTable(); }

 private:
  float baseFactor_ = 0.0f;
  float decayBase_ = 0.0f;
  float thirdFactor_ = 0.0f;
  std::vector<Grade> grades_;
};

class BodyTuning {
 public:
  // Throws ConfigError naming a missing child.
  static void Load(pugi::xml_node section);
  static float GetDefaultFactor();
  static float GetFallRate();
  static int GetBodyCount();
  static float GetCurrentFactor();
  static void SetCurrentFactor(float factor);
  static void Reset();
};
using PhysicsSettings = BodyTuning;

class ListLayout {
 public:
  struct Values {
    float firstX = 0.0f, firstY = 0.0f;
    float secondX = 0.0f, secondY = 0.0f;
    float thirdX = 0.0f, thirdY = 0.0f;
    float pairA = 0.0f, pairB = 0.0f;
    float single = 0.0f;
    float values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  };
  // Throws ConfigError naming a missing child.
  static void Load(pugi::xml_node section);
  static Values& Get();
  static void Reset() { Get() = Values(); }
};

struct ScaledValue {
  float value = 0.0f;
  std::string statName;
  void Load(pugi::xml_node element);
  // value x the stat when the loadout has it, otherwise the value.
  float Scaled(const StatTableAccess* loadout) const;
};

class CriticalTuning {
 public:
  static CriticalTuning& Instance();
  // Throws ConfigError naming a missing child.
  void Load(pugi::xml_node section);
  // `loadout` null: the fighter has none.
  float GetFirst(const StatTableAccess* loadout) const { return first_.Scaled(loadout); }
  float GetSecond(const StatTableAccess* loadout) const { return second_.Scaled(loadout); }
  // The chance of a critical hit before the first (stat-scaled) term is added.
  float BaseChance() const { return baseChance_; }
  const ScaledValue& First() const { return first_; }
  const ScaledValue& Second() const { return second_; }
  void Reset() { *this = CriticalTuning(); }

 private:
  float baseChance_ = 0.0f;
  ScaledValue first_;
  ScaledValue second_;
};
using CriticalRule = CriticalTuning;

}  // namespace riposte
