#pragma once
// The game rules as the fight reads them: tuning records from the configuration and the level
// power of an attack. app/ installs it at start-up (`FightGameHosts::rules`).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight/hits/fight_rules_source.h"

namespace riposte {

class GameFightRules : public FightRulesSource {
 public:
  const KnockdownRules& GetKnockdownRules() const override;
  StatRule GetCriticalChanceRule() const override;
  DamageTable GetBlockDamageTable() const override;
  DamageTable GetCriticalDamageTable() const override;
  std::string GetDamageLevelStat() const override;
  float GetDamageExponent() const override;
  float GetDamageLevelCap() const override;
  // The level power of the attack: its damage entries against the damage kind's stat.
  float GetHitFactor(bool attackerPlayerSide, const FighterLoadout* attacker,
                     const FighterLoadout* defender, const std::vector<DamageEntry>& entries,
                     const std::string& damageKind) const override;
  bool Chance(float x) const override;
  int GetTimeDivisor() const override;
  std::optional<StatRule> GetLifeStealRule() const override;

  // The opponent's health fraction at or below which the selector leaves guarded reactions out
  // (the configuration's reaction settings; 0 without them).
  float GetReactionThreshold() const override;


 private:
  mutable KnockdownRules knockdown_;
  // The attack's damage entries as the level power reads them, kept from hit to hit.
  mutable std::vector<std::pair<std::string, float>> hitStats_;
};

}  // namespace riposte
