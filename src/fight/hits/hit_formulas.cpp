/*
 * Holds the arithmetic of a hit: damage, critical chance, stagger and knockdown, healing and
 * message choice. Inputs arrive as plain values, stat lookups and a rules source; Fighter gathers
 * them and stores the results. Meters and timers are changed in place through references, and the
 * knockdown roll also draws random numbers. A missing stat counts as 0 in some formulas and is
 * told apart from 0 in others.
 */
#include "fight/hits/hit_formulas.h"

#include <cmath>

#include "content/fight/attack_data.h"
#include "foundation/log.h"
#include "platform/engine/mathf.h"
#include "foundation/random/fight_random.h"

namespace riposte {

using engine::Mathf;

int StatSource::StatOrZero(std::string_view key) const { return FindStat(key).value_or(0); }

void StatList::Set(std::string key, int value) {
  for (auto& [k, v] : stats_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  stats_.emplace_back(std::move(key), value);
}

std::optional<int> StatList::FindStat(std::string_view key) const {
  for (const auto& [k, v] : stats_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

// With coefficient 0.5, a stat of 4 gives 2, a stat of 0 gives 0, and a missing stat gives 0.5.
float EvaluateStatRule(const StatRule& rule, const StatSource& stats) {
  if (!rule.statKey.empty()) {
    if (std::optional<int> stat = stats.FindStat(rule.statKey)) {
      return rule.coefficient * static_cast<float>(*stat);
    }
  }
  return rule.coefficient;
}

// A missing stat reads as 0 and gives 2^0 = 1, no change. With exponent 0.1, a stat of 10 doubles
// the damage and one of -10 halves it.
float TableFactor(bool flag, const DamageTable& table, const StatSource& stats) {
  if (!flag) return 1.0f;
  const float stat = static_cast<float>(stats.StatOrZero(table.statKey));
  return Mathf::Pow(2.0f, stat * table.exponent);
}

Point3 HitPointFor(const Point3& offset, float facing, const Point3& scale) {
  Point3 p = offset;
  p.x = (p.x * facing) * scale.x;
  p.y = p.y * scale.y;
  p.z = p.z * scale.z;
  return p;
}

// Damage above the health is cut to just over it: health 5 and raw damage 8 give 5.01 and a
// killing blow. Raw damage equal to the health passes unchanged and is not marked as killing.
KillingBlow ApplyKillingBlow(float health, float rawDamage) {
  if (health < rawDamage) return {health + 0.01f, true};
  return {rawDamage, false};
}

// The attack's own first kind wins even when blocked; the link's tag counts only for an unblocked
// hit.
std::string DamageKindFor(const AttackData* attack, bool blocked, const std::string* linkTag,
                          const FightRulesSource& rules) {
  if (attack != nullptr && !attack->damageKinds.empty()) return attack->damageKinds.front();
  if (blocked) return rules.BlockedDamageKind();
  if (linkTag != nullptr && !linkTag->empty()) return *linkTag;
  return rules.DefaultDamageKind();
}

std::string TargetPartFor(const AttackData* attack, const std::string* linkPart) {
  if (attack != nullptr && !attack->targetPart.empty()) return attack->targetPart;
  if (linkPart != nullptr) return *linkPart;
  return {};
}

float CriticalChance(const CriticalChanceInput& in, const FightRulesSource& rules) {
  if (in.forceCritical) return 100.0f;
  if (in.fightKind == kRaidBossFightKind && in.attackerPlayerSide && !in.attackerMayCritical) {
    return 0.0f;
  }
  const StatRule rule = rules.GetCriticalChanceRule();
  if (in.attackerStats == nullptr) return rule.base + rule.coefficient;
  // Base 0.05, coefficient 0.001 and a stat of 100 give 0.05 + 0.1 = 0.15, that is 15 percent.
  return rule.base + EvaluateStatRule(rule, *in.attackerStats);
}

namespace {

const StatList& NoStats() {
  static const StatList none;
  return none;
}

}  // namespace

float ComputeDamageValue(const DamageInput& in, const FightRulesSource& rules) {
  if (in.attack == nullptr) {
    Log::Error("Damage asked without an attack");
    return 0.0f;
  }
  const AttackData& attack = *in.attack;
  const StatSource& attacker = in.attackerStats != nullptr ? *in.attackerStats : NoStats();
  const StatSource& defender = in.defenderStats != nullptr ? *in.defenderStats : NoStats();
  for (const DamageEntry& entry : attack.damageEntries) {
    if (entry.name == kFixedDamageEntryName && in.attackerSpawned) {
      // A spawned attacker's fixed entry ends the calculation here, so block, critical and the
      // other factors are left out.
      int n = in.fixedDamage;
      if (in.cheat.enabled) n += in.cheat.fixedDamageBonus;
      return static_cast<float>(n);
    }
  }
  int level = attacker.StatOrZero(rules.GetDamageLevelStat());
  level = Mathf::Min(level, engine::detail::SaturatingToInt(rules.GetDamageLevelCap()));
  const float levelTerm = Mathf::Pow(2.0f, rules.GetDamageExponent() * static_cast<float>(level));
  const float blockTerm = TableFactor(in.blocked, rules.GetBlockDamageTable(), defender);
  const float criticalTerm = TableFactor(in.critical, rules.GetCriticalDamageTable(), attacker);
  const float hitTerm = rules.GetHitFactor(in.attackerPlayerSide, in.attackerLoadout,
                                           in.defenderLoadout, attack.damageEntries,
                                           in.damageKind);
  const float base = attack.baseValue + in.damageBonus;
  // With baseValue 10, bonus 2, a block term of 0.5 and the other terms 1, x is 6. A side factor
  // of 0.9 and a damageFactor of 2 then make it 10.8.
  float x = ((((base * hitTerm) * blockTerm) * criticalTerm) * levelTerm) * in.attackFactor;
  x = Mathf::Max(x, 0.0f);
  if (in.applyTagFactor) x = in.applyTagFactor(x);
  const SideFactor& side = in.sideFactor != nullptr ? *in.sideFactor : attack.GetSideFactor(in.attackerPlayerSide ? 1 : 2);
  x = ((x * side.value) * in.damageScale) * in.damageFactor;
  if ((in.attackerPlayerSide || in.attackerParentPlayerSide) && in.cheat.enabled) {
    // The maximum has the last word: with minimum 5, offset 3 and maximum 6, a damage of 2 goes to
    // 5, 8 and then 6.
    x = Mathf::Max(x, in.cheat.minPlayerDamage);
    x = x + in.cheat.playerDamageOffset;
    x = Mathf::Min(x, in.cheat.maxPlayerDamage);
  }
  if (x < 0.0f || x > 100000.0f) Log::ErrorFormat("Damage out of range: {0}", x);
  return x;
}

bool AddStaggerTo(float& stagger, bool limp, float amount, const KnockdownRules& rules) {
  // A limp fighter still gathers stagger, but the meter does not report a knockdown.
  stagger += amount;
  if (limp) return false;
  return stagger > rules.staggerThreshold;
}

bool RollKnockdownOn(float& stagger, const KnockdownInput& in, const KnockdownRules& rules) {
  if (in.alwaysKnockDown) return true;
  if (in.staggered) return false;
  // Dividing takes the attacker's factor back out: damage 12 at factor 1.5 counts as 8. A factor
  // of 0 gives infinity or NaN, which becomes 0.
  float ratio = in.damage / in.attackerDamageFactor;
  if (!std::isfinite(ratio)) ratio = 0.0f;
  // An invulnerable fighter adds nothing, but a meter already over the threshold still knocks
  // down, and the critical and head rolls use the full ratio.
  const bool fromMeter = AddStaggerTo(stagger, in.limp, in.invulnerable ? 0.0f : ratio, rules);
  const StatSource& stats = in.attackerStats != nullptr ? *in.attackerStats : NoStats();
  const float sc = static_cast<float>(stats.StatOrZero(rules.criticalStatKey));
  const float sh = static_cast<float>(stats.StatOrZero(rules.headStatKey));
  bool fromCritical = false;
  if (in.critical) {
    // Ratio 8, coefficient 0.01 and a stat of 5 give 0.4 to beat the draw. A number is drawn only
    // for a critical hit, and the head roll follows even if this one succeeds.
    fromCritical = ratio * (rules.criticalCoefficient * sc) > FightRandom::EngineRange(0.0f, 1.0f);
  }
  bool fromHead = false;
  if (in.headHit && !in.blocked) {
    fromHead = ratio * (rules.headCoefficient * sh) > FightRandom::EngineRange(0.0f, 1.0f);
  }
  return fromMeter || fromCritical || fromHead;
}

void StepKnockdownAndStagger(int& knockdownTimer, float& stagger, bool limp,
                             const KnockdownRules& rules, const std::function<void()>& collapse) {
  if (!limp && knockdownTimer >= 0) {
    // A delay of 3 is seen as 3, 2, 1 and 0, so collapse runs on the fourth step and the timer
    // then rests at -1. Being limp holds the timer, while stagger decays regardless.
    if (knockdownTimer == 0 && collapse) collapse();
    knockdownTimer = knockdownTimer - 1;
  }
  stagger = Mathf::Max(stagger - rules.staggerDecay, 0.0f);
}

std::optional<float> HealOnHit(const std::optional<StatRule>& rule, const StatSource& stats,
                               float damage, float opponentDamageFactor, float ownDamageFactor) {
  if (!rule) return std::nullopt;
  // Unlike in EvaluateStatRule, a missing stat means no heal. Coefficient 0.01, stat 5, damage 20
  // and factors 1.5 over 1 heal 1.5.
  const std::optional<int> stat = stats.FindStat(rule->statKey);
  if (!stat) return std::nullopt;
  if (ownDamageFactor == 0.0f) return std::nullopt;
  const float c = ((rule->coefficient * static_cast<float>(*stat)) * damage) *
                  (opponentDamageFactor / ownDamageFactor);
  if (c == 0.0f || !std::isfinite(c)) return std::nullopt;
  return c;
}

void RunAttackChecks(size_t count, int tickCount,
                     const std::function<bool(size_t, bool)>& tryAttack) {
  // Each call gets the previous result as its probe flag, so the attack after a landed one is only
  // probed. Even ticks go forwards and odd ticks backwards, so neither end of the list always goes
  // first.
  bool probe = false;
  if ((tickCount & 1) == 0) {
    for (size_t i = 0; i < count; ++i) probe = tryAttack(i, probe);
  } else {
    for (size_t i = count; i-- > 0;) probe = tryAttack(i, probe);
  }
}

std::string StrongestAttackEntry(const AttackData* attack) {
  if (attack == nullptr || attack->damageEntries.empty()) return {};
  const DamageEntry* best = &attack->damageEntries.front();
  for (const DamageEntry& entry : attack->damageEntries) {
    if (entry.value > best->value) best = &entry;
  }
  return best->name;
}

bool HasExcludedAttackEntry(const AttackData* attack) {
  if (attack == nullptr) return false;
  for (const DamageEntry& entry : attack->damageEntries) {
    if (entry.name == kExcludedEntryName) return true;
  }
  return false;
}

// List order decides, not flag order: if the head entry stands before the knockdown entry and both
// flags are set, the head message is returned.
const HitMessageEntry* HitMessageFor(const std::vector<HitMessageEntry>& messages, bool critical,
                                     bool headUnblocked, bool knockdown) {
  for (const HitMessageEntry& e : messages) {
    if ((knockdown && e.name == kKnockdownMessageName) ||
        (critical && e.name == kCriticalMessageName) ||
        (headUnblocked && e.name == kHeadMessageName)) {
      return &e;
    }
  }
  return nullptr;
}

}  // namespace riposte
