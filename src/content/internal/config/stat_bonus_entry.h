#pragma once
// The stat bonus entry (kind 10): named integer stats added to the player's or the opponent's
// loadout of one fight set-up.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/config/fight_modifier.h"

namespace riposte {

// The two loadouts of a fight set-up.
struct FightSetupStats {
  StatTableAccess* player = nullptr;
  StatTableAccess* opponent = nullptr;
};

class StatBonusEntry : public SidedFightModifier {
 public:
  // Insertion order: the rules' stat names first, then the entry's own new names.
  using Bonuses = std::vector<std::pair<std::string, float>>;

  StatBonusEntry(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  void Apply(const FightSetupStats& setup) const;
  const Bonuses& GetBonuses() const { return bonuses_; }
  std::optional<float> GetBonus(const std::string& name) const;
  FightModifierPtr Clone() const override;

 private:
  float* Find(const std::string& name);
  Bonuses bonuses_;
};

}  // namespace riposte
