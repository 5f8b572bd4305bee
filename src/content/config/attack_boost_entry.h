#pragma once
// The attack boost entry (kind 11): switches on the damage boost of the attacks of a move group
// for one side, in one fight's own side factors (the shared move definitions stay as loaded);
// they stay on until Undo or the fight's end.
#include "content/config/modifier_kinds.h"
#include "content/fight/attack_data.h"

namespace riposte {

class AttackBoostEntry : public MoveFilterModifier {
 public:
  AttackBoostEntry(pugi::xml_node element, int side);
  void Load(pugi::xml_node element) override;
  // Turns the boost on in every attack of the target moves whose boost for this side is off.
  void Apply(AttackSideFactors& fight) const;
  // Turns every boost for this side of the target moves off (multiplier and growth back to 1).
  void Undo(AttackSideFactors& fight) const;
  FightModifierPtr Clone() const override;

  float GetMultiplier() const { return multiplier_; }
  float GetGrowth() const { return growth_; }
  const std::vector<std::string>& GetTargets() const { return targets_; }

 private:
  std::vector<std::string> targets_;
  float multiplier_ = 1.0f;
  float growth_ = 1.0f;
};

}  // namespace riposte
