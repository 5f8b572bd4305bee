/*
 * Gives neutral answers to the fight's questions about tuning, and finds the object that gives the
 * installed ones. Callers go through Get on each use, and virtual dispatch then picks the
 * installed source or these defaults. The record getters return references to function-local
 * statics, which stay valid after the call, while small rules are returned by value. Chance is the
 * one default that takes a random number.
 */
#include "fight/hits/fight_rules_source.h"

#include <limits>

#include "content/fight/attack_data.h"
#include "fight/fight_game_hosts.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace {


}  // namespace

// Searches in stored order, so a repeated name yields its first rule. The pointer goes into the
// rules vector and is lost when that vector reallocates.
const StatRule* HitMeterRules::Find(std::string_view name) const {
  for (const auto& [rule_name, rule] : rules) {
    if (rule_name == name) return &rule;
  }
  return nullptr;
}

FightRulesSource& FightRulesSource::Get() {
  static FightRulesSource stand_in;
  FightRulesSource* source = FightGameHosts::Current().rules.get();
  return source != nullptr ? *source : stand_in;
}


const KnockdownRules& FightRulesSource::GetKnockdownRules() const {
  // Without rules the meter never knocks down and no collapse item exists.
  static const KnockdownRules none = [] {
    KnockdownRules r;
    // No meter value is strictly greater than infinity, so the meter test fails.
    r.staggerThreshold = std::numeric_limits<float>::infinity();
    return r;
  }();
  return none;
}

const HitMeterRules& FightRulesSource::GetHitMeterRules() const {
  static const HitMeterRules none;
  return none;
}

StatRule FightRulesSource::GetCriticalChanceRule() const { return {}; }
DamageTable FightRulesSource::GetBlockDamageTable() const { return {}; }
DamageTable FightRulesSource::GetCriticalDamageTable() const { return {}; }
std::string FightRulesSource::GetDamageLevelStat() const { return {}; }
float FightRulesSource::GetDamageExponent() const { return 0.0f; }
float FightRulesSource::GetDamageLevelCap() const { return 0.0f; }

float FightRulesSource::GetHitFactor(bool, const FighterLoadout*, const FighterLoadout*,
                                     const std::vector<DamageEntry>&, const std::string&) const {
  return 1.0f;
}

bool FightRulesSource::Chance(float x) const {
  if (x * 100.0f > 100.0f) return true;
  const float r = FightRandom::GameValue();
  // A chance of exactly 1 gets here and still uses up a draw, which it wins because r stays below
  // 1.
  return r * 100.0f < x * 100.0f;
}

int FightRulesSource::GetTimeDivisor() const { return 1; }
std::string FightRulesSource::RootNodeName() const { return std::string(kDefaultRootNodeName); }
std::string FightRulesSource::BlockedDamageKind() const { return {}; }
std::string FightRulesSource::DefaultDamageKind() const { return {}; }
std::optional<StatRule> FightRulesSource::GetLifeStealRule() const { return std::nullopt; }

const std::vector<HitMessageEntry>& FightRulesSource::GetHitMessages() const {
  static const std::vector<HitMessageEntry> none;
  return none;
}

int FightRulesSource::GetNodeReleaseHitCount() const { return 0; }
float FightRulesSource::GetReactionThreshold() const { return 0.0f; }
float FightRulesSource::GetMeterStart(bool) const { return 0.0f; }
bool FightRulesSource::MeterInputWithoutCharge() const { return false; }

std::shared_ptr<ShopItem> FightRulesSource::FindProduct(const std::string&) const {
  return nullptr;
}

std::string FightRulesSource::ProductId(const ShopItem*) const { return {}; }

}  // namespace riposte
