#pragma once
// Named fight factors from the configuration, each optionally scaled by a stat of a fighter's
// loadout. Held by the rule state; the fighter code reads factors by fixed names. Main thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class StatTable;

struct FightFactor {
  std::string name;
  float value = 0.0f;
  std::string statName;
  void Load(pugi::xml_node element);
};

class FightFactorTable {
 public:
  // The section is data: at most this many factors are read.
  static constexpr std::size_t kMaxFactors = 1024;
  static constexpr const char* kValueAttribute = "value";
  static constexpr const char* kStatAttribute = "stat";

  // Replaces the factors with one per child element, in document order.
  void Load(pugi::xml_node section);
  // The first factor of the name, else null.
  const FightFactor* FindByName(std::string_view name) const;
  // The factor's value, times the stats' curved value of its stat when given and found; 0 with
  // an error line for an unknown name.
  float GetFactor(std::string_view name, const StatTable* stats) const;
  const std::vector<FightFactor>& GetFactors() const { return factors_; }

 private:
  std::vector<FightFactor> factors_;
};

}  // namespace riposte
