/*
 * Hands the fight its rule values from public fields, so a test changes a rule by assigning to it,
 * before or during the fight. Scoped puts a fresh object into FightGameHosts and gives access to
 * it through * and ->. Chance and GetHitFactor also log what they were asked, in mutable members
 * because the interface is const. FindProduct and ProductId search two separate lists, so an item
 * that should be found both ways has to be entered in both.
 */
#pragma once
// A game-rules source for fight tests: every value is a plain field, calls are recorded, and
// chances can be scripted. Install with FakeFightRules::Scoped so a test leaves the stand-in.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/fight_game_hosts.h"
#include "fight/hits/fight_rules_source.h"

namespace riposte::testing {

class FakeFightRules : public FightRulesSource {
 public:
  KnockdownRules knockdown;
  HitMeterRules hitMeter;
  StatRule criticalChance;
  DamageTable blockTable;
  DamageTable criticalTable;
  std::string damageLevelStat;
  float damageExponent = 0.0f;
  float damageLevelCap = 0.0f;
  float hitFactor = 1.0f;
  int timeDivisor = 1;
  std::string rootNodeName = std::string(kDefaultRootNodeName);
  std::string blockedKind = "blocked";
  std::string defaultKind = "normal";
  // Empty means there is no such rule, which differs from a StatRule with default values.
  std::optional<StatRule> lifeSteal;
  std::vector<HitMessageEntry> hitMessages;
  int nodeReleaseHitCount = 0;
  float meterStart = 0.0f;
  bool meterWithoutCharge = false;
  float reactionThreshold = 0.0f;
  // The catalogue: (id, item) in order.
  std::vector<std::pair<std::string, std::shared_ptr<ShopItem>>> products;
  // Slot items and their catalogue ids.
  std::vector<std::pair<const ShopItem*, std::string>> slotIds;

  // Answers of Chance in order; when empty the real formula draws.
  mutable std::deque<bool> scriptedChances;
  // Gets each x passed to Chance, whether the answer was scripted or drawn.
  mutable std::vector<float> chanceAsked;
  // Keeps the number of damage entries, not the entries; the loadouts are not recorded.
  struct HitFactorCall {
    bool playerSide;
    std::string damageKind;
    size_t entryCount;
  };
  mutable std::vector<HitFactorCall> hitFactorCalls;

  // Returns the field by reference, so a caller that holds on to it sees later changes by the
  // test.
  const KnockdownRules& GetKnockdownRules() const override { return knockdown; }
  const HitMeterRules& GetHitMeterRules() const override { return hitMeter; }
  StatRule GetCriticalChanceRule() const override { return criticalChance; }
  DamageTable GetBlockDamageTable() const override { return blockTable; }
  DamageTable GetCriticalDamageTable() const override { return criticalTable; }
  std::string GetDamageLevelStat() const override { return damageLevelStat; }
  float GetDamageExponent() const override { return damageExponent; }
  float GetDamageLevelCap() const override { return damageLevelCap; }
  // The arguments are logged but do not affect the answer: with hitFactor at 1.5, both sides and
  // all kinds get 1.5.
  float GetHitFactor(bool playerSide, const FighterLoadout*, const FighterLoadout*,
                     const std::vector<DamageEntry>& entries,
                     const std::string& kind) const override {
    hitFactorCalls.push_back({playerSide, kind, entries.size()});
    return hitFactor;
  }
  // With true and false scripted, the first call gives true, the second false, and the third falls
  // back to the base class. The script does not look at x, so it has to follow the order in which
  // the fight asks.
  bool Chance(float x) const override {
    chanceAsked.push_back(x);
    if (scriptedChances.empty()) return FightRulesSource::Chance(x);
    const bool answer = scriptedChances.front();
    scriptedChances.pop_front();
    return answer;
  }
  int GetTimeDivisor() const override { return timeDivisor; }
  std::string RootNodeName() const override { return rootNodeName; }
  std::string BlockedDamageKind() const override { return blockedKind; }
  std::string DefaultDamageKind() const override { return defaultKind; }
  std::optional<StatRule> GetLifeStealRule() const override { return lifeSteal; }
  const std::vector<HitMessageEntry>& GetHitMessages() const override { return hitMessages; }
  int GetNodeReleaseHitCount() const override { return nodeReleaseHitCount; }
  float GetMeterStart(bool) const override { return meterStart; }
  bool MeterInputWithoutCharge() const override { return meterWithoutCharge; }
  float GetReactionThreshold() const override { return reactionThreshold; }
  // The first match wins, so a repeated id hides the later item; an id that is not listed gives
  // null.
  std::shared_ptr<ShopItem> FindProduct(const std::string& id) const override {
    for (const auto& [product_id, item] : products) {
      if (product_id == id) return item;
    }
    return nullptr;
  }
  // Compares addresses, so another ShopItem with equal contents is not found and gives an empty
  // id. The null check keeps a null item from matching an entry whose pointer is null.
  std::string ProductId(const ShopItem* item) const override {
    for (const auto& [slot, id] : slotIds) {
      if (item != nullptr && slot == item) return id;
    }
    return {};
  }

  // Installs a fresh fake for the lifetime of the object.
  class Scoped {
   public:
    Scoped() : rules_(std::make_shared<FakeFightRules>()) { FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.rules = rules_; }); }
    // Clears the slot and does not restore an earlier source: after an inner scope ends, an outer
    // fake is no longer installed either.
    ~Scoped() { FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.rules = nullptr; }); }
    // A copy's destructor would clear the slot while the first object is still in use.
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    FakeFightRules& operator*() const { return *rules_; }
    FakeFightRules* operator->() const { return rules_.get(); }

   private:
    std::shared_ptr<FakeFightRules> rules_;
  };
};

}  // namespace riposte::testing
