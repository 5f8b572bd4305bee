#pragma once
// Everything the fight reads of the game rules: tuning records and formulas. The game rules sit
// above the fight, so they implement this interface and the composition root installs it at
// start-up. The base class is the stand-in used when nothing is installed: records of neutral
// values (factors 1, no knockdown, no collapse item, chances 0), so a fight still runs.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/points.h"

namespace riposte {

class FighterLoadout;
class ShopItem;
struct DamageEntry;

// coefficient × the fighter's stat under statKey, or the coefficient alone when the key is
// empty or the fighter lacks the stat.
struct StatRule {
  float coefficient = 0.0f;
  std::string statKey;
  // Added to the critical chance only (the other rules have none).
  float base = 0.0f;
};

// A stat-driven damage factor: 2^(stat × exponent).
struct DamageTable {
  std::string statKey;
  float exponent = 0.0f;
};

struct KnockdownRules {
  // The stagger meter knocks down when strictly greater than this.
  float staggerThreshold = 0.0f;
  // Taken off the stagger meter every tick.
  float staggerDecay = 0.0f;
  float criticalCoefficient = 0.0f;
  std::string criticalStatKey;
  float headCoefficient = 0.0f;
  std::string headStatKey;
  // Ticks of the knockdown countdown.
  int collapseDelay = 0;
  // Catalogue id of the item put on a collapsed fighter; empty: no collapse item.
  std::string collapseItemId;
  std::string collapseStatKey;
  int collapseStatValue = 0;
  // Divided per body node by its mass.
  Point3 collapseImpulse;
};

// The named rules of the hit meter, in configuration order.
struct HitMeterRules {
  std::vector<std::pair<std::string, StatRule>> rules;
  // Null for a name the table lacks.
  const StatRule* Find(std::string_view name) const;
};

// One entry of the hit-message list (knockdown, critical or head message).
struct HitMessageEntry {
  std::string name;
  std::string sequence;
};

class FightRulesSource {
 public:
  virtual ~FightRulesSource() = default;

  // The installed source (`FightGameHosts::rules`), else the built-in rules.
  static FightRulesSource& Get();

  virtual const KnockdownRules& GetKnockdownRules() const;
  virtual const HitMeterRules& GetHitMeterRules() const;
  virtual StatRule GetCriticalChanceRule() const;
  virtual DamageTable GetBlockDamageTable() const;
  virtual DamageTable GetCriticalDamageTable() const;
  virtual std::string GetDamageLevelStat() const;
  virtual float GetDamageExponent() const;
  virtual float GetDamageLevelCap() const;
  // The rules' damage factor of an attack; 1 in the stand-in.
  virtual float GetHitFactor(bool attackerPlayerSide, const FighterLoadout* attacker,
                             const FighterLoadout* defender,
                             const std::vector<DamageEntry>& entries,
                             const std::string& damageKind) const;
  // True when x × 100 > 100; else one draw r of RandomUtils in [0, 1) with r × 100 < x × 100.
  virtual bool Chance(float x) const;
  // 1 in normal play, the slow-motion divisor while slow motion runs.
  virtual int GetTimeDivisor() const;
  virtual std::string RootNodeName() const;
  virtual std::string BlockedDamageKind() const;
  virtual std::string DefaultDamageKind() const;
  // Heal on hit; none in the stand-in.
  virtual std::optional<StatRule> GetLifeStealRule() const;
  virtual const std::vector<HitMessageEntry>& GetHitMessages() const;
  // Hits received in a round after which the releasable body nodes come loose; 0: never.
  virtual int GetNodeReleaseHitCount() const;
  // The meter a fighter starts with (clamped to 0..1 by the fighter).
  virtual float GetMeterStart(bool playerSide) const;
  // The meter input is accepted without a charge.
  virtual bool MeterInputWithoutCharge() const;
  // The reaction settings' health threshold: guarded AI fighters hold some reactions back while
  // their opponent's health fraction is at or below it (the stand-in's 0: only a beaten one).
  virtual float GetReactionThreshold() const;

  // The shop catalogue: the first product with the id, null when none (the stand-in has none).
  virtual std::shared_ptr<ShopItem> FindProduct(const std::string& id) const;
  // The catalogue id of an item; empty for null.
  virtual std::string ProductId(const ShopItem* item) const;
};

// The root node name when no rules give one.
inline constexpr std::string_view kDefaultRootNodeName = "root";

}  // namespace riposte
