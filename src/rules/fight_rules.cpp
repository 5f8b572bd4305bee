/*
 * Answers the fight's rule questions by copying configured values into the fight's own types or by
 * forwarding to GameRules. The knockdown record and the hit entries are mutable members used as
 * working space: const methods refill them on each call, so two calls on one object must not
 * overlap. GetHitFactor wraps the two loadouts as level power sides and hands them to GameRules
 * with the attack's entries.
 */
#include "rules/fight_rules.h"

#include "content/config/fight_tuning.h"
#include "content/fight/attack_data.h"
#include "content/rules/settings_sections.h"
#include "data/master_settings.h"
#include "fight/loadout/fighter_loadout.h"
#include "rules/game_rules.h"

namespace riposte {
namespace {

// A loadout as one side of the level power.
class LoadoutSide : public LevelPowerSide {
 public:
  // Only a reference is kept, so the loadout must outlive this side.
  explicit LoadoutSide(const FighterLoadout& loadout) : loadout_(loadout) {}
  // A missing stat reads 0.
  float StatValue(const std::string& stat) const override {
    int32_t value = 0;
    return loadout_.TryGetStatValue(stat, value) ? static_cast<float>(value) : 0.0f;
  }
  int GetLevel() const override { return loadout_.level; }
  const std::vector<LevelRule>& GetLevelRules() const override { return loadout_.levelRules; }

 private:
  const FighterLoadout& loadout_;
};

DamageTable ToTable(const StatFactorRule& rule) { return {rule.stat, rule.factor}; }

}  // namespace

const KnockdownRules& GameFightRules::GetKnockdownRules() const {
  // Rebuilt on every call: a configuration reload changes the values under the same record.
  const KnockdownTuning& t = MasterSettings::Current().knockdownRules;
  knockdown_.staggerThreshold = t.staggerThreshold;
  knockdown_.staggerDecay = t.staggerDecay;
  knockdown_.criticalCoefficient = t.criticalCoefficient;
  knockdown_.criticalStatKey = t.criticalStatKey;
  knockdown_.headCoefficient = t.headCoefficient;
  knockdown_.headStatKey = t.headStatKey;
  knockdown_.collapseDelay = t.collapseDelay;
  knockdown_.collapseItemId = t.collapseItemId;
  knockdown_.collapseStatKey = t.collapseStatKey;
  knockdown_.collapseStatValue = t.collapseStatValue;
  knockdown_.collapseImpulse = Point3(t.collapseImpulse[0], t.collapseImpulse[1], t.collapseImpulse[2]);
  // The caller gets the member itself, not a copy: a later call overwrites the values seen through
  // an earlier reference.
  return knockdown_;
}

// The configured base chance plus its stat term (luck in the shipped data).
StatRule GameFightRules::GetCriticalChanceRule() const {
  const CriticalTuning& tuning = CriticalTuning::Instance();
  StatRule rule{tuning.First().value, tuning.First().statName};
  // The base chance comes from its own call, so it is filled in after the first entry's value and
  // stat name.
  rule.base = tuning.BaseChance();
  return rule;
}

DamageTable GameFightRules::GetBlockDamageTable() const {
  return ToTable(GameRules::GetBlockDamageTable());
}

DamageTable GameFightRules::GetCriticalDamageTable() const {
  return ToTable(GameRules::GetCriticalDamageTable());
}

std::string GameFightRules::GetDamageLevelStat() const { return GameRules::GetDamageLevelStat(); }
float GameFightRules::GetDamageExponent() const { return GameRules::GetDamageExponent(); }
float GameFightRules::GetDamageLevelCap() const { return GameRules::GetDamageLevelCap(); }

float GameFightRules::GetHitFactor(bool attackerPlayerSide, const FighterLoadout* attacker,
                                   const FighterLoadout* defender,
                                   const std::vector<DamageEntry>& entries,
                                   const std::string& damageKind) const {
  // Kept between hits: names that fit a short string reuse the list's own room.
  GameRules::StatEntries& stats = hitStats_;
  // Sets the list to exactly this attack's count, so nothing of a longer earlier attack is left:
  // after five entries, an attack with two leaves two. Every remaining slot is overwritten below.
  stats.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    stats[i].first.assign(entries[i].name);
    stats[i].second = entries[i].value;
  }
  // The wrappers live on the stack for this one call. A missing loadout is passed on as null,
  // which differs from a side whose stats all read 0.
  std::optional<LoadoutSide> a;
  std::optional<LoadoutSide> d;
  if (attacker) a.emplace(*attacker);
  if (defender) d.emplace(*defender);
  return GameRules::ComputeLevelPower(attackerPlayerSide, a ? &*a : nullptr, d ? &*d : nullptr,
                                      stats, damageKind);
}

bool GameFightRules::Chance(float x) const { return GameRules::Chance(x); }
int GameFightRules::GetTimeDivisor() const { return GameRules::GetTimeDivisor(); }

std::optional<StatRule> GameFightRules::GetLifeStealRule() const {
  const StatFactorRule& rule = GameRules::GetLifeStealRule();
  // There is no rule only when the stat is empty and the factor is 0 together. A named stat with
  // factor 0, or a factor of 0.5 without a stat, is still returned.
  if (rule.stat.empty() && rule.factor == 0.0f) return std::nullopt;
  // The number comes first here, while ToTable puts the stat name first.
  return StatRule{rule.factor, rule.stat};
}

float GameFightRules::GetReactionThreshold() const { return ReactionSettings::Instance().Threshold; }


}  // namespace riposte
