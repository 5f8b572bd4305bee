#pragma once
// Named rating factors from the configuration, each optionally scaled by a stat of a fighter's
// loadout. One table, held by the rule state; the loadout's rating reads three of them by fixed
// names. Main thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class StatTable;

// One factor: the child element's name, its factor (0 when absent) and its stat key.
struct RatingFactor {
  std::string name;
  float factor = 0.0f;
  std::string statKey;
  void Load(pugi::xml_node element);
  float GetFactor() const { return factor; }
  const std::string& GetStatKey() const { return statKey; }
};

class RatingFactorTable {
 public:
  // The section is data: at most this many factors are read.
  static constexpr std::size_t kMaxFactors = 1024;
  static constexpr const char* kValueAttribute = "value";
  static constexpr const char* kStatAttribute = "stat";
  // The three entries the loadout's rating reads.
  static constexpr const char* kEntryX = "strength";
  static constexpr const char* kEntryY = "toughness";
  static constexpr const char* kEntryZ = "vitality";

  // The rule state's table (filled by the configuration's factor section).
  static RatingFactorTable& Instance();

  // Replaces the factors with one per child element, in document order.
  void Load(pugi::xml_node section);
  void Clear() { factors_.clear(); }
  // The first factor of the name, else null.
  const RatingFactor* FindByName(std::string_view name) const;
  // Unknown name: an error line and 0. Without stats: the factor; with them: the factor times
  // the stats' scaled value of its stat key, or the bare factor when the stat is absent.
  float GetFactorValue(std::string_view name, const StatTable* stats) const;
  float GetFactor(std::string_view name, const StatTable* stats) const { return GetFactorValue(name, stats); }
  float GetX(const StatTable* stats = nullptr) const { return GetFactorValue(kEntryX, stats); }
  float GetY(const StatTable* stats = nullptr) const { return GetFactorValue(kEntryY, stats); }
  float GetZ(const StatTable* stats = nullptr) const { return GetFactorValue(kEntryZ, stats); }

  const std::vector<RatingFactor>& Factors() const { return factors_; }
  const std::vector<RatingFactor>& GetFactors() const { return factors_; }

 private:
  std::vector<RatingFactor> factors_;
};

// The rule state's name for the same table.
using FightFactorTable = RatingFactorTable;
using FightFactor = RatingFactor;

}  // namespace riposte
