#pragma once
// The arithmetic of a hit, apart from the fighters that feed it: hit point, killing blow, damage
// kind, critical chance, damage, stagger meter and knockdown rolls, the knockdown countdown, the
// heal on hit, the order of the attack checks and the controller's entry and message lookups.
// Fighters gather their values into these small records; every step keeps the float32 order of
// operations of the game.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/points.h"
#include "fight/hits/fight_rules_source.h"

namespace riposte {

class AttackData;
struct SideFactor;
struct DamageEntry;

// The whole-number stats of a fighter's loadout; nullopt for a key the table lacks.
class StatSource {
 public:
  virtual ~StatSource() = default;
  virtual std::optional<int> FindStat(std::string_view key) const = 0;
  // A missing stat reads 0.
  int StatOrZero(std::string_view key) const;
};

// A fixed stat table for callers without a loadout (and for tests).
class StatList : public StatSource {
 public:
  StatList() = default;
  StatList(std::initializer_list<std::pair<std::string, int>> stats) : stats_(stats) {}
  void Set(std::string key, int value);
  std::optional<int> FindStat(std::string_view key) const override;

 private:
  std::vector<std::pair<std::string, int>> stats_;
};

// coefficient × stat when the key is not empty and the stat exists, else the coefficient.
float EvaluateStatRule(const StatRule& rule, const StatSource& stats);
// 1 when flag is false, else 2^(stat × exponent) with the fighter's own stat.
float TableFactor(bool flag, const DamageTable& table, const StatSource& stats);

// The attack's offset mirrored by facing and scaled by the attacker's scale.
Point3 HitPointFor(const Point3& offset, float facing, const Point3& scale);

// A blow that exceeds the remaining health deals health + 0.01; equality is not a killing blow.
struct KillingBlow {
  float damage = 0.0f;
  bool killing = false;
};
KillingBlow ApplyKillingBlow(float health, float rawDamage);

// The attack's first damage kind, else the blocked kind when blocked, else the link's tag when
// it has one, else the default kind.
std::string DamageKindFor(const AttackData* attack, bool blocked, const std::string* linkTag,
                          const FightRulesSource& rules);
// The attack's target part when not empty, else the link's part, else empty.
std::string TargetPartFor(const AttackData* attack, const std::string* linkPart);

struct CriticalChanceInput {
  bool forceCritical = false;
  int fightKind = 0;
  bool attackerPlayerSide = false;
  // The attacker's critical budget of a raid boss round.
  bool attackerMayCritical = true;
  const StatSource* attackerStats = nullptr;
};
inline constexpr int kRaidBossFightKind = 21;
float CriticalChance(const CriticalChanceInput& in, const FightRulesSource& rules);

// The developer console's damage settings; inert unless enabled.
struct CheatDamage {
  bool enabled = false;
  int fixedDamageBonus = 0;
  float minPlayerDamage = 0.0f;
  float playerDamageOffset = 0.0f;
  float maxPlayerDamage = 0.0f;
};

struct DamageInput {
  const AttackData* attack = nullptr;
  bool blocked = false;
  bool critical = false;
  std::string damageKind;
  const StatSource* attackerStats = nullptr;
  const StatSource* defenderStats = nullptr;
  const FighterLoadout* attackerLoadout = nullptr;
  const FighterLoadout* defenderLoadout = nullptr;
  bool attackerPlayerSide = false;
  // The fight's side factor of the attacker's side; none: the attack record's own.
  const SideFactor* sideFactor = nullptr;
  // The attacker's parent is on the player's side.
  bool attackerParentPlayerSide = false;
  // The attacker's loadout is a spawned one; fixedDamage is its fixed damage.
  bool attackerSpawned = false;
  int fixedDamage = 0;
  float damageBonus = 0.0f;
  float damageScale = 1.0f;
  float damageFactor = 1.0f;
  float attackFactor = 1.0f;
  // The loadout's tag factor applied to the value; none leaves it unchanged.
  std::function<float(float)> applyTagFactor;
  CheatDamage cheat;
};
// The name of the damage entry that makes a spawned fighter's hit deal its fixed damage.
inline constexpr std::string_view kFixedDamageEntryName = "fixed";
// Logs a value below 0 or above 100000 (not NaN) and returns it unchanged.
float ComputeDamageValue(const DamageInput& in, const FightRulesSource& rules);

// Adds to the meter (also while limp); true when not limp and the meter is above the threshold.
bool AddStaggerTo(float& stagger, bool limp, float amount, const KnockdownRules& rules);

struct KnockdownInput {
  bool alwaysKnockDown = false;
  bool staggered = false;
  bool invulnerable = false;
  bool limp = false;
  float damage = 0.0f;
  float attackerDamageFactor = 1.0f;
  bool critical = false;
  bool headHit = false;
  bool blocked = false;
  const StatSource* attackerStats = nullptr;
};
// The meter test and the two rolls; the rolls draw from the engine's generator, critical first.
// A ratio that is not finite (attacker damage factor 0) counts as 0.
bool RollKnockdownOn(float& stagger, const KnockdownInput& in, const KnockdownRules& rules);

// One tick of the countdown and the stagger decay. A countdown started with N collapses on the
// (N+1)-th tick and ends at -1; no countdown runs while limp.
void StepKnockdownAndStagger(int& knockdownTimer, float& stagger, bool limp,
                             const KnockdownRules& rules, const std::function<void()>& collapse);

// The heal on hit; none when the rule or the stat is missing, for a zero divisor or a result that
// is 0 or not finite.
std::optional<float> HealOnHit(const std::optional<StatRule>& rule, const StatSource& stats,
                               float damage, float opponentDamageFactor, float ownDamageFactor);

// Asks every fighter in the tick's order (list order on even ticks, reverse on odd), passing the
// previous fighter's result as probe flag.
void RunAttackChecks(size_t count, int tickCount,
                     const std::function<bool(size_t index, bool probeOnly)>& tryAttack);

// The entry name an attack carries when its damage is left out of the raid report.
inline constexpr std::string_view kExcludedEntryName = "excluded";
// The name of the highest entry; the earliest wins a tie; empty for none.
std::string StrongestAttackEntry(const AttackData* attack);
bool HasExcludedAttackEntry(const AttackData* attack);

inline constexpr std::string_view kKnockdownMessageName = "stagger";
inline constexpr std::string_view kCriticalMessageName = "critical";
inline constexpr std::string_view kHeadMessageName = "head";
// The first entry in list order whose name matches one of the set flags.
const HitMessageEntry* HitMessageFor(const std::vector<HitMessageEntry>& messages, bool critical,
                                     bool headUnblocked, bool knockdown);

}  // namespace riposte
