#pragma once
// The game rules: the rule state with the operations that reach the game state and the fight:
// the level power of an attacker against a defender, the arguments of the last fight start.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/rules/rule_state.h"

namespace riposte {

class GameRules : public RuleState {
 public:
  using StatEntries = std::vector<std::pair<std::string, float>>;

  // The best level difference before the exponent; the lowest float without stat entries.
  static float ComputeLevelDifference(bool playerAttacks, const LevelPowerSide* attacker,
                                      const LevelPowerSide* defender, const StatEntries& stats,
                                      const std::string& referenceStat);
  // LevelFactor of the difference; a player attack without active rules skips the entry
  // instead of giving infinity.
  static float ComputeLevelPower(bool playerAttacks, const LevelPowerSide* attacker,
                                 const LevelPowerSide* defender, const StatEntries& stats,
                                 const std::string& referenceStat);
  // Takes the amount off the current profile's energy; false (nothing spent) without a profile or
  // when the energy does not cover it.
  static bool SpendEnergy(int64_t amount);
  // Fills the current profile's energy to the cap and asks for a save.
  static void RefillEnergy();

  // The soft-cap mode text that marks a record as the player's.
  static constexpr const char* kPlayerSoftCapMode = "player";
};

}  // namespace riposte
